/*
 * Parses the arguments and runs App, whose result becomes the exit code. Bad usage prints the
 * error and the usage text to stderr and returns 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine options;
    try {
        options = CommandLine::Parse(args);
    } catch (const UsageError& e) {
        std::cerr << "revolver-duel: " << e.what() << "\n\n" << CommandLine::Usage();
        return 2;
    }
    if (options.Help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    return App(options).Run(std::cout, std::cerr);
}
