// Does nothing: it exists to carry a version block for the version tests.
int main() { return 0; }
