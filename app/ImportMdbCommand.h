#pragma once
#include "shell/program_state.h"
#include "app/CommandStreams.h"
#include "app/CommandSyntax.h"

namespace ravelt {

// "ravelt import-mdb SORGENTE... [--replace] [--tables T,...]": brings the suite's Access
// files (each SORGENTE a .mdb or .accdb file, or a folder of them) into the stores of the
// working folder, read only (see AccessImport). Everything is checked before anything is
// written: every source opens, every table named by --tables is in one of them, and,
// without --replace, none of the stores is there yet. Then each file is imported and its
// summary written on 'io.out': its tables with their rows and columns by type, the
// catalogue's checks, and what could not be carried. Returns 0 when everything was
// carried, 1 when something was not (a loss in a table --tables did not leave out); a
// file that cannot be read or a store that exists goes to the caller as an exception,
// with the stores written before it named on 'io.out'.
int commandImportMdb(const ParsedArguments& args, const CommandStreams& io, ProgramState& state);

}
