// Only here so that the test programs' shared precompiled header has a program to be built for.
int main() { return 0; }
