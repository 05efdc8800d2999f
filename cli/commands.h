#pragma once

#include <string>
#include <vector>

// The commands of tolvek-cli. Each takes its arguments after the command's name and
// returns the exit status: 0 on success, 1 when the work failed, 2 for wrong arguments.
// `gameFolder` holds the textures when --data does not give their folder.
int renderCommand(const std::vector<std::string>& arguments, const std::string& gameFolder);
int renderMapCommand(const std::vector<std::string>& arguments);
int cutCommand(const std::vector<std::string>& arguments);
int checkCommand(const std::vector<std::string>& arguments);
int formatCommand(const std::vector<std::string>& arguments);
int importTmxCommand(const std::vector<std::string>& arguments);
int recoverCommand(const std::vector<std::string>& arguments);
int exportTmxCommand(const std::vector<std::string>& arguments, const std::string& gameFolder);
// `programFolder` is where the starter data is looked for.
// diff ends with 0 when the files are the same, 1 when they differ, 2 on an error.
int diffCommand(const std::vector<std::string>& arguments, const std::string& gameFolder);
int cellsCommand(const std::vector<std::string>& arguments);
// merge ends with 0 after a clean merge, 1 with conflicts, 2 on an error.
int mergeCommand(std::vector<std::string> arguments, const std::string& gameFolder);
int gitSetupCommand(const std::vector<std::string>& arguments);
int initCommand(const std::vector<std::string>& arguments, const std::string& programFolder);
