// A program that links one layer of the game and what lies below it, and nothing above: it links only if the layer
// calls nothing of a higher one. It is built, never run.
int main() { return 0; }
