/*
 * Checks which URLs count as naming this machine, and that a probe given only such URLs, or none
 * at all, answers with local-area reachability.
 */
#include "platform/posix/NetworkProbe.h"

#include <gtest/gtest.h>

namespace glorvin::test {
namespace {

TEST(NetworkProbe, OnlyHostsOnThisMachineAreLoopback) {
  struct Case {
    const char* url;
    bool loopback;
  };
  // The whole host decides: 127.0.0.1.example.com merely starts like a loopback address and must
  // not count as one, while a user part, a port, a path or upper case must not hide one.
  const Case cases[] = {
      {"http://127.0.0.1:45687", true},         {"http://127.8.9.10/api", true},
      {"http://LOCALHOST:8080/x?y", true},      {"http://[::1]:9000/", true},
      {"http://user@127.0.0.1:1/", true},       {"https://api.glorvin.example/v1", false},
      {"http://127.0.0.1.example.com/", false}, {"http://localhost.example.com/", false},
      {"http://10.0.0.2:80/", false},           {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLoopbackUrl(c.url), c.loopback) << c.url;
}

TEST(NetworkProbe, ServersOnThisMachineAreReachableWithoutANetwork) {
  EXPECT_EQ(ProbeReachability({"http://127.0.0.1:1", "http://localhost:2", "http://[::1]:3"}),
            NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(ProbeReachability({}), NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace glorvin::test
