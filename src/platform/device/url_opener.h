#pragma once
// Hands a web link to the desktop's URL handler (xdg-open) as one argument of a direct
// process call: no shell, so nothing in the link is ever interpreted as a command.

#include <string>

namespace kerbside {

// Starts the handler and returns at once; the handler is reaped in the background.
// Refuses anything isWebLink refuses. Returns false with `error` set when not started.
bool openUrlWithDesktopHandler(const std::string& url, std::string& error);

// Opens a local folder in the file manager, the same way: the folder is one argument.
// Refuses a path that is not an existing folder.
bool openFolderWithDesktopHandler(const std::string& folder, std::string& error);

} // namespace kerbside
