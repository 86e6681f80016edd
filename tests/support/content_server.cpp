// A content server for headless scenarios: serves a pack folder over loopback HTTP while it
// runs one command (the game), with chosen paths failing until a switch file appears.
//
//   content_server --root DIR [--fail PATH=STATUS]... [--mended-by FILE] -- COMMAND ARGS...
//
// "{realm}" in the command's arguments becomes the server's base address. A failing path
// answers STATUS until FILE exists; a scenario script makes FILE (a dump) to mend the server
// at the moment it chooses, so the fault and its end are in the script's order. Exits with
// the command's exit code (125 when the command cannot run).
#include <httplib.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Options {
    fs::path root;
    std::map<std::string, int> failing;
    fs::path mendedBy;
    std::vector<std::string> command;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            options.command.assign(argv + i + 1, argv + argc);
            break;
        }
        if (i + 1 >= argc) {
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--root") {
            options.root = value;
        } else if (arg == "--mended-by") {
            options.mendedBy = value;
        } else if (arg == "--fail") {
            const auto eq = value.rfind('=');
            if (eq == std::string::npos) {
                return false;
            }
            options.failing[value.substr(0, eq)] = std::stoi(value.substr(eq + 1));
        } else {
            return false;
        }
    }
    return !options.root.empty() && !options.command.empty();
}

bool mended(const Options& options) {
    std::error_code ec;
    return !options.mendedBy.empty() && fs::exists(options.mendedBy, ec);
}

int runCommand(std::vector<std::string> command, const std::string& realm) {
    for (auto& arg : command) {
        for (auto at = arg.find("{realm}"); at != std::string::npos; at = arg.find("{realm}")) {
            arg.replace(at, 7, realm);
        }
    }
    std::vector<char*> argv;
    for (auto& arg : command) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], argv.data());
        std::perror("content_server: cannot run the command");
        ::_exit(125);
    }
    if (child < 0) {
        return 125;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr
            << "usage: content_server --root DIR [--fail PATH=STATUS]... [--mended-by FILE] -- COMMAND...\n";
        return 2;
    }
    httplib::Server server;
    server.Get("/content/(.*)", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches[1];
        if (const auto it = options.failing.find(path); it != options.failing.end() && !mended(options)) {
            std::cerr << "content_server: " << path << " answers " << it->second << "\n";
            res.status = it->second;
            return;
        }
        const fs::path file = options.root / path;
        std::error_code ec;
        if (path.find("..") != std::string::npos || !fs::is_regular_file(file, ec)) {
            res.status = 404;
            return;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        res.set_content(bytes.str(), "application/octet-stream");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int code = runCommand(options.command, "http://127.0.0.1:" + std::to_string(port) + "/content");
    server.stop();
    listener.join();
    return code;
}
