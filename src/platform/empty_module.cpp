// Stands in for a module whose folder has no sources yet.
namespace platform { namespace { [[maybe_unused]] int emptyModuleAnchor = 0; } }
