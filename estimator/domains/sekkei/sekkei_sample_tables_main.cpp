// Build step: writes the sample design tables of the list into the sample table folder.
//   sekkei_sample_tables LIST FOLDER
#include <cstdio>

#include "estimator/domains/sekkei/sekkei_sample_tables.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sekkei_sample_tables LIST FOLDER\n");
        return 2;
    }
    const valkaro::sekkei::Sample_Write_Result r = valkaro::sekkei::Write_Sample_Tables(argv[1], argv[2]);
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", r.message.c_str());
        return 1;
    }
    return 0;
}
