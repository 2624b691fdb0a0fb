#include "platform/Debug.h"

int main() {
    Engine::Debug::Log("Noctilo starting");
    return 0;
}
