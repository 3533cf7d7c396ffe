#include "support/app/GuideAway.h"

#include "ScriptRunner.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace glorvin::test {

int PutGuideAway(Runtime& runtime, const std::function<int(const std::string&)>& play) {
  auto shown = [&runtime](const char* path) {
    auto found = ScriptRunner::Resolve(runtime.Get<Scene>(), path);
    return !found.empty() && found.front()->ActiveInHierarchy();
  };
  if (shown("GuideView")) {
    if (const int code = play("key back\nexpect-hidden GuideView\nwait 0.5\n")) return code;
  }
  if (shown("//Guid1//Closebtn")) return play("click //Guid1//Closebtn\nexpect-hidden //Guid1\n");
  return 0;
}

}  // namespace glorvin::test
