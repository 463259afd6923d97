// The user interface library; windows land here.
namespace zolta {}
