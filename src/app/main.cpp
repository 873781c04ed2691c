#include "app/game_components.h"

int main() {
    return 0;
}
