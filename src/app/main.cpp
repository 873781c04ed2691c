/*
 * Drops the program name from the arguments; runGame's result becomes the exit status.
 */
#include "app/game.h"

int main(int argc, char** argv) {
    return kerbside::runGame(std::vector<std::string>(argv + 1, argv + argc));
}
