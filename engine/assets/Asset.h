#pragma once
// Base of every loaded asset. Assets are created by the factory registered for their kind and
// stay loaded, shared by everyone who asked for them, for the rest of the process.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Asset {
  public:
    Asset(std::string address, std::string kind) : address(std::move(address)), kind(std::move(kind)) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // The address the asset was loaded by (for a sub-asset, its own name within its parent).
    const std::string& Name() const { return address; }
    const std::string& Kind() const { return kind; }

    // Assets cut from this one (the sprites of a sheet); empty for most kinds.
    virtual std::vector<std::shared_ptr<Asset>> SubAssets() const { return {}; }

  private:
    std::string address;
    std::string kind;
};

}  // namespace Engine
