// stoneridge: command line entry point.
#include <cstdio>
int main() { std::puts("StoneRidge"); return 0; }
