/*
 * Fills an ad request step by step: each builder method changes the one request the builder holds
 * and returns the builder, so calls can be chained.
 */
#include "kits/ads/ad_request.h"

namespace tw::ads {

bool AdRequest::empty() const {
  return testDevices.empty() && keywords.empty() && gender == Gender::Unknown && !birthday && !childDirected &&
         extras.empty();
}

// Test devices and keywords add up in call order, repeats included.
AdRequestBuilder& AdRequestBuilder::addTestDevice(std::string id) {
  request_.testDevices.push_back(std::move(id));
  return *this;
}
AdRequestBuilder& AdRequestBuilder::addKeyword(std::string keyword) {
  request_.keywords.push_back(std::move(keyword));
  return *this;
}
AdRequestBuilder& AdRequestBuilder::setGender(Gender g) {
  request_.gender = g;
  return *this;
}
AdRequestBuilder& AdRequestBuilder::setBirthday(Date d) {
  request_.birthday = d;
  return *this;
}
AdRequestBuilder& AdRequestBuilder::tagForChildDirectedTreatment(bool childDirected) {
  request_.childDirected = childDirected;
  return *this;
}
AdRequestBuilder& AdRequestBuilder::addExtra(std::string key, std::string value) {
  // A key given twice keeps the later value.
  request_.extras[std::move(key)] = std::move(value);
  return *this;
}

}  // namespace tw::ads
