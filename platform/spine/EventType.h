#pragma once

namespace spine {

// What an animation-state listener is told about a track entry.
enum EventType {
    EventType_Start = 0,  // the entry became current
    EventType_Interrupt,  // another entry replaced it
    EventType_End,        // it will never be applied again
    EventType_Complete,   // it played to its end (each loop when looping)
    EventType_Dispose,    // it is about to be recycled
    EventType_Event,      // a key-frame event fired
};

}  // namespace spine
