#pragma once
// The link rule of the policy and terms assets: every "https://" is taken out of the stored
// link and one is put in front, so links are stored with or without their scheme.

#include <string>

namespace kerbside {

std::string withHttpsScheme(std::string link);

} // namespace kerbside
