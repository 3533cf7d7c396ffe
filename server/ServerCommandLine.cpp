#include "server/ServerCommandLine.h"

#include <charconv>
#include <fstream>
#include <ostream>
#include <sstream>

#include "server/api/AdminCommands.h"
#include "server/store/Database.h"

namespace glorvin::server {
namespace {

const std::map<std::string, std::string>& KeyFlagNames() {
  static const std::map<std::string, std::string> names = {{"--aes-key", "aes_key"},
                                                           {"--aes-iv", "aes_iv"},
                                                           {"--asset-key", "asset_key"},
                                                           {"--ab-test-key", "ab_test_key"},
                                                           {"--ab-test-secret", "ab_test_secret"}};
  return names;
}

Result<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return MakeError("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

const char* ServerCommandLine::Usage() {
  return "usage: glorvin-server --db FILE [--port N] [--host HOST] [--workers N] [--config FILE] [--plan FILE]\n"
         "                      [--strategy FILE] [--faults] [--aes-key K] [--aes-iv V] [--asset-key K]\n"
         "                      [--ab-test-key K] [--ab-test-secret S]\n"
         "       glorvin-server admin --db FILE suspend|unsuspend VISITOR | settle|fail WITHDRAWAL\n"
         "                      | grant VISITOR ASSET AMOUNT | show VISITOR | list\n"
         "       glorvin-server --help\n";
}

Result<ServerCommandLine> ServerCommandLine::Parse(const std::vector<std::string>& args) {
  ServerCommandLine line;
  size_t i = 0;
  if (!args.empty() && args[0] == "admin") {
    line.admin = true;
    i = 1;
  }
  auto value = [&](const std::string& flag) -> Result<std::string> {
    if (i + 1 >= args.size()) return MakeError(flag + " needs a value");
    return args[++i];
  };
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.help = true;
      return line;
    }
    if (arg == "--db") {
      Result<std::string> path = value(arg);
      if (!path) return Error{path.ErrorText()};
      line.databasePath = *path;
    } else if (line.admin) {
      if (!arg.empty() && arg[0] == '-') return MakeError("unknown admin flag " + arg);
      line.adminArgs.push_back(arg);
    } else if (arg == "--faults") {
      line.faults = true;
    } else if (arg == "--port" || arg == "--workers") {
      Result<std::string> text = value(arg);
      if (!text) return Error{text.ErrorText()};
      const bool isPort = arg == "--port";
      const int low = 0;
      const int high = isPort ? 65535 : 256;
      int number = -1;
      auto parsed = std::from_chars(text->data(), text->data() + text->size(), number);
      if (parsed.ec != std::errc() || parsed.ptr != text->data() + text->size() || number < low || number > high) {
        return MakeError(arg + " must be " + std::to_string(low) + " to " + std::to_string(high));
      }
      if (isPort) {
        line.port = number;
      } else {
        line.workers = static_cast<size_t>(number);
      }
    } else if (arg == "--host" || arg == "--config" || arg == "--plan" || arg == "--strategy") {
      Result<std::string> text = value(arg);
      if (!text) return Error{text.ErrorText()};
      std::string& target = arg == "--host"     ? line.host
                            : arg == "--config" ? line.configPath
                            : arg == "--plan"   ? line.planPath
                                                : line.strategyPath;
      target = *text;
    } else if (auto key = KeyFlagNames().find(arg); key != KeyFlagNames().end()) {
      Result<std::string> text = value(arg);
      if (!text) return Error{text.ErrorText()};
      line.keyFlags[key->second] = *text;
    } else {
      return MakeError("unknown argument " + arg);
    }
  }
  if (line.databasePath.empty()) return MakeError("--db FILE is needed");
  if (line.admin && line.adminArgs.empty()) return MakeError("admin needs a command");
  return line;
}

Result<ServerOptions> ServerCommandLine::Options(const std::function<const char*(const char*)>& environment) const {
  ServerOptions options;
  options.host = host;
  options.port = port;
  options.workers = workers;
  options.databasePath = databasePath;
  options.faults = faults;
  Result<ServerKeys> keys = ServerKeys::Load(configPath, environment, keyFlags);
  if (!keys) return Error{keys.ErrorText()};
  options.keys = std::move(*keys);
  if (!planPath.empty()) {
    Result<std::string> text = ReadFile(planPath);
    if (!text) return Error{text.ErrorText()};
    options.planText = std::move(*text);
  }
  if (!strategyPath.empty()) {
    Result<std::string> text = ReadFile(strategyPath);
    if (!text) return Error{text.ErrorText()};
    options.strategyText = std::move(*text);
  }
  return options;
}

int ServerCommandLine::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                           const std::function<const char*(const char*)>& environment,
                           const std::function<void(GlorvinServer&)>& waitForStop) {
  Result<ServerCommandLine> line = Parse(args);
  if (!line) {
    err << "glorvin-server: " << line.ErrorText() << "\n" << Usage();
    return 2;
  }
  if (line->help) {
    out << Usage();
    return 0;
  }
  if (line->admin) {
    Result<std::unique_ptr<Database>> db = Database::Open(line->databasePath);
    if (!db) {
      err << "glorvin-server: " << db.ErrorText() << "\n";
      return 1;
    }
    const ServerClock clock(nullptr, std::nullopt);
    Result<std::string> report = AdminCommands(**db, clock).Run(line->adminArgs);
    if (!report) {
      err << "glorvin-server: " << report.ErrorText() << "\n";
      return 1;
    }
    out << *report;
    if (!report->empty() && report->back() != '\n') out << "\n";
    return 0;
  }
  Result<ServerOptions> options = line->Options(environment);
  if (!options) {
    err << "glorvin-server: " << options.ErrorText() << "\n";
    return 1;
  }
  options->log = [&err](ServerLogLevel level, std::string_view text) {
    err << "glorvin-server: " << (level == ServerLogLevel::Error ? "error: " : "") << text << std::endl;
  };
  GlorvinServer server(std::move(*options));
  Result<int> port = server.Start();
  if (!port) {
    err << "glorvin-server: " << port.ErrorText() << "\n";
    return 1;
  }
  out << "glorvin-server listening on " << server.Url() << std::endl;
  waitForStop(server);
  server.Stop();
  return 0;
}

}  // namespace glorvin::server
