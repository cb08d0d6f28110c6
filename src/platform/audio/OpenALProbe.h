#pragma once
// Asks, in a child process, whether OpenAL's default device opens.
//
// OpenAL Soft settles its driver list at the first call in a process, so the
// question cannot be asked in-process without losing the chance to fall back
// to its null driver. The child's output goes to /dev/null (ALSA prints a
// dozen lines when there is no card) and it is given a few seconds before it
// is ended and the answer taken as no.
namespace platform {

class OpenALProbe {
public:
    static bool defaultDeviceOpens();
};

}  // namespace platform
