// A tiny library for the library loader's tests: two exported functions
// with known answers.
extern "C" {
__attribute__((visibility("default"))) int drux_test_plugin_answer() { return 42; }
__attribute__((visibility("default"))) int drux_test_plugin_twice(int x) { return 2 * x; }
}
