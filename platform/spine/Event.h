/*
 * Pairs a key's time with a reference to shared event data and with its own copies of that data's
 * integer, float, string, volume and balance. The copies are taken once, in the constructor, so a
 * setter here changes this key alone, and a later change to the data does not reach it.
 */
#pragma once

#include <string>

#include "spine/EventData.h"

namespace spine {

// One key of an event time line: the event data with this key's values.
class Event {
public:
    Event(float time, const EventData& data)
        : _time(time),
          _data(data),
          _intValue(data.getIntValue()),
          _floatValue(data.getFloatValue()),
          _stringValue(data.getStringValue()),
          _volume(data.getVolume()),
          _balance(data.getBalance()) {}

    const EventData& getData() const { return _data; }
    float getTime() const { return _time; }
    int getIntValue() const { return _intValue; }
    void setIntValue(int v) { _intValue = v; }
    float getFloatValue() const { return _floatValue; }
    void setFloatValue(float v) { _floatValue = v; }
    const std::string& getStringValue() const { return _stringValue; }
    void setStringValue(const std::string& v) { _stringValue = v; }
    float getVolume() const { return _volume; }
    void setVolume(float v) { _volume = v; }
    float getBalance() const { return _balance; }
    void setBalance(float v) { _balance = v; }

private:
    float _time;
    // Held by reference, so the data must outlive the event; it also leaves the class without copy
    // assignment.
    const EventData& _data;
    int _intValue;
    float _floatValue;
    std::string _stringValue;
    float _volume;
    float _balance;
};

}  // namespace spine
