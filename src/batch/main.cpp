#include "BatchRun.h"
#include "WriteSignals.h"

int main(int argc, char* argv[])
{
    // A closed pipe or the file size limit makes writing fail with an error
    // number: reported for a file that is saved, rather than end the process
    // unannounced; on a closed standard output the command ends as the
    // signal would end it (StandardOutput.h).
    IgnoreWriteSignals();
    return RunBatch(argc, argv);
}
