// A stand-in for the editor: listens for the close request under the title "nimboEdit" of its own program
// folder (the folder it runs from) and either ends ("close") or refuses and keeps running ("refuse").
// Prints "ready" once it listens, or "busy" and ends with 2 when another program holds the socket.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "platform/process/process.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool refuse = argc > 1 && QByteArray(argv[1]) == "refuse";
    valkaro::platform::Close_Request_Listener listener(
        "nimboEdit", QCoreApplication::applicationDirPath().toStdString(), [&] {
            if (refuse) return false;
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
            return true;
        });
    if (!listener.Listening()) {
        std::printf("busy\n");
        std::fflush(stdout);
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);  // never outlives a test run
    return app.exec();
}
