#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kingdom {

// A small streaming JSON writer for state dumps: objects and arrays nest, commas and quoting are its job.
class json_writer {
 public:
  json_writer& begin_object();
  json_writer& end_object();
  json_writer& begin_array();
  json_writer& end_array();
  json_writer& key(std::string_view k);
  json_writer& value(std::string_view s);
  json_writer& value(const char* s) { return value(std::string_view(s)); }
  json_writer& value(double d);
  json_writer& value(long long n);
  json_writer& value(int n) { return value(static_cast<long long>(n)); }
  json_writer& value(bool b);
  json_writer& null();
  template <class T>
  json_writer& field(std::string_view k, const T& v) {
    key(k);
    return value(v);
  }

  const std::string& str() const { return out_; }

 private:
  void separate();
  void quote(std::string_view s);
  void newline();

  std::string out_;
  std::vector<bool> first_;  // per open container: nothing written in it yet
  bool after_key_ = false;
};

}  // namespace kingdom
