#include "app/game.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // One heap for every thread: the threads that load beside the window and decode pictures
    // would each keep a heap of their own, tens of megabytes the open world never uses again.
    mallopt(M_ARENA_MAX, 1);
#endif
    return kerbside::runGame(std::vector<std::string>(argv + 1, argv + argc));
}
