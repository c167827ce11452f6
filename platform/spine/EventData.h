/*
 * Holds an event's name and the default values that an Event copies when it is constructed. Set
 * the defaults before building events from them, because existing events keep what they copied.
 */
#pragma once

#include <string>

namespace spine {

// A named key-frame event of the skeleton with its default values.
class EventData {
public:
    explicit EventData(const std::string& name) : _name(name) {}

    const std::string& getName() const { return _name; }
    int getIntValue() const { return _intValue; }
    void setIntValue(int v) { _intValue = v; }
    float getFloatValue() const { return _floatValue; }
    void setFloatValue(float v) { _floatValue = v; }
    const std::string& getStringValue() const { return _stringValue; }
    void setStringValue(const std::string& v) { _stringValue = v; }
    const std::string& getAudioPath() const { return _audioPath; }
    void setAudioPath(const std::string& v) { _audioPath = v; }
    float getVolume() const { return _volume; }
    void setVolume(float v) { _volume = v; }
    float getBalance() const { return _balance; }
    void setBalance(float v) { _balance = v; }

private:
    std::string _name;
    int _intValue = 0;
    float _floatValue = 0;
    std::string _stringValue;
    // Not copied into Event; reach it through the event's getData().
    std::string _audioPath;
    // Starts at 1, so events built from data with no volume set get 1, not 0.
    float _volume = 1;
    float _balance = 0;
};

}  // namespace spine
