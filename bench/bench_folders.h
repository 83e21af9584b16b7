// The folders a benchmark run writes in. main makes one folder for the
// run, with its settings, program folder and data, and removes it with
// everything in it when the run ends; benchmarks that need files or a
// program folder of their own make them inside it, so that a run leaves
// nothing behind in the system's temporary folder.
#pragma once

#include <string>

// Makes the run's folder with its program, config, data and runtime
// folders, points the program and the toolkit at them and gives the
// program folder the shipped files. Called once, by main; throws when the
// folder cannot be made.
std::string MakeBenchRunFolder();

// The run's folder, once made.
const std::string& BenchRunFolder();

// A new folder inside the run's folder, its name starting with prefix;
// empty when none could be made.
std::string MakeBenchFolder(const char* prefix);

// MakeBenchFolder with program and config folders of its own, which the
// program is pointed at (as the run's are) and given the shipped files.
std::string MakeBenchProgramFolders(const char* prefix);
