/*
 * Program entry: runs lanceZolta on the arguments and exits with its result.
 */
#include "ui/shell/programme.h"

int main(int argc, char* argv[]) {
    return zolta::lanceZolta(argc, argv);
}
