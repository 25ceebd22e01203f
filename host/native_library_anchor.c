/* The shared library's own translation unit: all of its code comes from the game archive. */
void glimmerfold_native_anchor(void) {}
