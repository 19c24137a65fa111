#include "ui/dorvant_app.h"

int main(int argc, char** argv) {
    halvestine::CDorvantApp app(argc, argv);
    if (!app.InitInstance()) {
        return 1;
    }
    return app.Run();
}
