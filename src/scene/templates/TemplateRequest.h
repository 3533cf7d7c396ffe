#pragma once
// An asynchronous template load in progress: the library reads the file in the frame after the
// request, parses it in the next, and completes in the one after that, reporting progress from 0
// to 1. Poll it (IsDone, Progress) or set the callbacks.

#include <functional>
#include <memory>
#include <string>

namespace glorvin {

class Template;

class TemplateRequest {
 public:
  explicit TemplateRequest(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  bool IsDone() const { return done_; }
  float Progress() const { return progress_; }
  // The template once done; nullptr when it failed (see ErrorText).
  const std::shared_ptr<const Template>& Asset() const { return asset_; }
  const std::string& ErrorText() const { return error_; }

  std::function<void(float)> onProgress;
  std::function<void(const TemplateRequest&)> onComplete;

 private:
  friend class TemplateLibrary;

  std::string path_;
  int step_ = 0;
  bool done_ = false;
  float progress_ = 0;
  std::string text_;
  std::shared_ptr<const Template> asset_;
  std::string error_;
};

}  // namespace glorvin
