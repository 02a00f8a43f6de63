// dunmere-backend: the stand-in backend as a program of its own, until SIGINT or SIGTERM.
//   dunmere-backend --port N --data DIR [--apps FILE] [--configuration FILE]
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include <pthread.h>

#include "engine/core/errors.h"
#include "server/Server.h"

namespace {

int Usage(const char* why) {
  std::cerr << "dunmere-backend: " << why << "\n"
            << "usage: dunmere-backend --port N --data DIR [--apps FILE] [--configuration FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Dunmere::Backend::Server::Options options;
  bool havePort = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return Usage("every option takes a value");
    const std::string value = argv[++i];
    if (arg == "--port") {
      try {
        std::size_t used = 0;
        options.port = std::stoi(value, &used);
        if (used != value.size() || options.port < 0 || options.port > 65535) return Usage("bad port");
      } catch (const std::exception&) {
        return Usage("bad port");
      }
      havePort = true;
    } else if (arg == "--data") {
      options.dataDir = value;
    } else if (arg == "--apps") {
      options.appsFile = value;
    } else if (arg == "--configuration") {
      options.configurationFile = value;
    } else {
      return Usage("unknown option");
    }
  }
  if (!havePort) return Usage("--port is required (0: any free port)");
  if (options.dataDir.empty()) return Usage("--data is required");
  // One write per line: the server hands lines over one at a time, and cerr is unbuffered.
  options.log = [](const std::string& line) { std::cerr << line + "\n"; };

  // Signals are taken by this thread alone, so the server's threads start with them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  Dunmere::Backend::Server server(options);
  try {
    server.Start();
  } catch (const engine::Exception& e) {
    std::cerr << "dunmere-backend: " << e.Message() << "\n";
    return 1;
  }
  std::cout << "dunmere-backend listening on " << server.Url() << std::endl;
  int signal = 0;
  sigwait(&stopSignals, &signal);
  server.Stop();
  std::cout << "dunmere-backend stopped" << std::endl;
  return 0;
}
