// unjam-devserver: the local development backend on 127.0.0.1, until interrupted.
#include <pthread.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include "tools/devserver/DevServer.h"

// Parses the command line into the server options, starts the server and sleeps until SIGINT or
// SIGTERM arrives. The stop signals are blocked before the server object exists, so a signal that
// comes during start-up stays pending and is picked up by the wait. A failed start prints the
// server's own reason and exits with 1; a stop by signal exits with 0.
int main(int argc, char** argv) {
    CLI::App app{"Local backend for developing and testing Unjam City"};
    int port = DevBackend::DevServer::kDefaultPort;
    std::string data;
    std::string host(DevBackend::DevServer::kHost);
    DevBackend::DevServer::Options options;
    // Seeded from the options' own default, so leaving out --assets writes the same folder back
    // below.
    std::string assets = options.assetsFolder.string();
    app.add_option("--port", port, "Port on 127.0.0.1 (0: any free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--data", data, "Folder of remote-config.json, sheets/, maps/, geo-ip.json")
        ->check(CLI::ExistingDirectory);
    app.add_option("--assets", assets, "The game's assets folder (example sheets, packaged maps)");
    app.add_option("--host", host, "Address to listen on; only 127.0.0.1 is accepted");
    bool quiet = false;
    app.add_flag("--quiet", quiet, "Do not print a line per request");
    // On a bad argument or --help this macro returns from main with CLI11's exit code, before
    // signals are blocked.
    CLI11_PARSE(app, argc, argv);

    options.assetsFolder = assets;
    if (!quiet) options.log = [](const std::string& line) { std::cout << line << std::endl; };
    // Ctrl-C and SIGTERM are blocked in every thread (the serving threads inherit the mask) and
    // taken here by sigwait, so the server always stops cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    DevBackend::DevServer server(std::move(options));
    if (!server.Start(port, data, host)) {
        std::cerr << "unjam-devserver: " << server.Error() << "\n";
        return 1;
    }
    std::cout << "unjam-devserver listening on " << server.Url() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    std::cout << "unjam-devserver stopped" << std::endl;
    return 0;
}
