#pragma once
// What an ad load asks for. Interstitials and rewarded videos go out with an empty request;
// banners carry the detailed one (test devices, targeting, a child-directed tag, extras). The
// offline network ignores the targeting, but keeps the request so tests can see what was asked.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tw::ads {

enum class Gender { Unknown, Male, Female };

struct Date {
  int year = 0, month = 0, day = 0;
  bool operator==(const Date&) const = default;
};

// The identifier the SDK gives its emulator, for test-device lists.
inline constexpr const char* kTestDeviceSimulator = "SIMULATOR";

struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  Gender gender = Gender::Unknown;
  std::optional<Date> birthday;
  std::optional<bool> childDirected;  // unset: the request says nothing about it
  std::map<std::string, std::string> extras;

  bool empty() const;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& addTestDevice(std::string id);
  AdRequestBuilder& addKeyword(std::string keyword);
  AdRequestBuilder& setGender(Gender g);
  AdRequestBuilder& setBirthday(Date d);
  AdRequestBuilder& tagForChildDirectedTreatment(bool childDirected);
  AdRequestBuilder& addExtra(std::string key, std::string value);
  AdRequest build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace tw::ads
