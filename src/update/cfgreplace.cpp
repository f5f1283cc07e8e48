// The replacement of a configuration file by a line list: write beside the
// file, force to disk, close, move over the file.
#include "src/update/cfgreplace.h"

#include "src/update/cfglines.h"
#include "src/update/trace.h"

const char* ReplaceConfigFile(config_list* list, const char* temp, const char* path, const config_replace_ops& ops) {
  FILE* file = ops.open_for_writing(temp);
  if (!file) {
    UpdTrace("cannot open file %s for writing\n", temp);
    return "Cannot update config file";
  }
  bool written = ParserWriteToHandle(list, file) == PARSER_OK;
  // A rename may reach the disk before the data it names: without the data
  // forced out first, a power cut can leave the name holding an empty file.
  if (written && !ops.force_to_disk(file)) {
    UpdTrace("cannot flush file %s\n", temp);
    written = false;
  }
  if (!ops.close(file)) {
    UpdTrace("cannot close file %s\n", temp);
    written = false;
  }
  if (!written) {
    UpdTrace("cannot write file %s\n", temp);
    ops.remove(temp);
    return "Cannot write config file";
  }
  if (!ops.move_over(temp, path)) {
    UpdTrace("cannot replace %s\n", path);
    ops.remove(temp);
    return "Cannot write config file";
  }
  return nullptr;
}
