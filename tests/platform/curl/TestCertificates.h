#pragma once
// A throw-away certificate authority and a server certificate it signed, written as PEM files to a
// fresh temporary folder that is removed again with the object.

#include <string>

namespace glorvin::test {

class TestCertificates {
 public:
  // `serverNames` is a subjectAltName list, such as "IP:127.0.0.1,DNS:localhost".
  explicit TestCertificates(const std::string& serverNames);
  ~TestCertificates();
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  // Empty when every file was written.
  const std::string& error() const { return error_; }
  const std::string& caPath() const { return caPath_; }
  const std::string& certPath() const { return certPath_; }
  const std::string& keyPath() const { return keyPath_; }

 private:
  std::string folder_;
  std::string caPath_;
  std::string certPath_;
  std::string keyPath_;
  std::string error_;
};

}  // namespace glorvin::test
