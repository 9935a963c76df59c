#include "BatchRun.h"

#include <csignal>

int main(int argc, char* argv[])
{
    // A reader that goes away (a closed pipe) makes writing fail with EPIPE:
    // reported for a file that is saved, rather than end the process
    // unannounced; on standard output the command ends as the signal would
    // end it (StandardOutput.h).
    std::signal(SIGPIPE, SIG_IGN);
    return RunBatch(argc, argv);
}
