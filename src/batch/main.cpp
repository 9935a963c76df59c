#include "BatchRun.h"

#include <csignal>

int main(int argc, char* argv[])
{
    // A reader that goes away (a closed pipe) makes writing fail with EPIPE,
    // which is reported, rather than end the process unannounced.
    std::signal(SIGPIPE, SIG_IGN);
    return RunBatch(argc, argv);
}
