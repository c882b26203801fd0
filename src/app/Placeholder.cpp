// Keeps each static library non-empty while its folders are still filling up.
namespace rd_placeholder {}
