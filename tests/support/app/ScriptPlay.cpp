#include "support/app/ScriptPlay.h"

#include <cstdio>

namespace glorvin::test {

int PlayScript(Runtime& runtime, const std::string& script, ScriptRunner::Options options, std::string& output) {
  ParsedScript parsed = ScriptRunner::Parse(script);
  output.clear();
  if (!parsed.Ok()) {
    output = "the script does not parse: " + (parsed.errors.empty() ? std::string() : parsed.errors.front()) + "\n";
    return 2;
  }
  std::FILE* out = std::tmpfile();
  options.out = out;
  ScriptRunner runner(runtime, parsed.steps, options);
  const int code = runner.Run();
  std::rewind(out);
  char line[512];
  while (std::fgets(line, sizeof line, out)) output += line;
  std::fclose(out);
  if (code != 0) output += "FAILED: " + runner.Failure() + "\n";
  return code;
}

}  // namespace glorvin::test
