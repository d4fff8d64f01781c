// Placeholder until the program's windows exist.
#include <cstdio>

int main()
{
    std::puts("Vexo: the windows are not built yet.");
    return 0;
}
