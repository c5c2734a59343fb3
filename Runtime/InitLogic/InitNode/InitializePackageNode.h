#pragma once
// Start-up node 1: creates and initialises the asset package, then makes it the default package.
// Offline play reads every bundle through FileStreamDecryption, which unscrambles the stored bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Runtime/InitLogic/ContentCheck.h"
#include "engine/assets/IDecryptionServices.h"
#include "engine/assets/ManagedStream.h"
#include "engine/assets/PlayMode.h"
#include "engine/core/TypeName.h"
#include "engine/routine/Routine.h"
#include "toolkit/StateMachineUtils/AbstractState.h"

namespace Runtime::InitLogic::InitNode {

class InitializePackageNode : public Quenda::Toolkit::StateMachineUtils::AbstractState {
  public:
    ENGINE_TYPE_NAME("Runtime.InitLogic.InitNode", "InitializePackageNode")

    class FileStreamDecryption : public Engine::IDecryptionServices {
      public:
        // A read-only stream over one bundle file that unscrambles what it reads. Small pieces
        // are read from the file in large blocks and unscrambled as they are copied out; a read of
        // a block or more goes to the file directly.
        class BundleStream : public Engine::ManagedStream {
          public:
            static constexpr std::uint8_t Key = BUNDLE_KEY;
            static constexpr std::size_t BlockSize = 64 * 1024;

            // Throws Engine::FormatError naming the file when it cannot be opened.
            explicit BundleStream(const std::filesystem::path& path);
            ~BundleStream() override;
            BundleStream(const BundleStream&) = delete;
            BundleStream& operator=(const BundleStream&) = delete;

            // Throws std::out_of_range when [offset, offset + count) is not inside buffer.
            int Read(std::span<std::byte> buffer, int offset, int count) override;
            std::int64_t Length() const override { return length; }

          private:
            std::size_t ReadFile(std::span<std::byte> into);
            bool Refill();

            std::filesystem::path path;
            int fd = -1;
            std::int64_t length = 0;
            // Made on the first small read; never zeroed (every byte used is read first), and no
            // larger than the file.
            std::unique_ptr<std::byte[]> block;
            std::size_t blockSize = 0;
            std::size_t blockPos = 0;
            std::size_t blockEnd = 0;
        };

        std::shared_ptr<Engine::AssetBundle> LoadAssetBundle(
            const Engine::DecryptFileInfo& fileInfo,
            std::shared_ptr<Engine::ManagedStream>& managedStream) override;
        std::shared_ptr<Engine::BundleLoadOperation> LoadAssetBundleAsync(
            const Engine::DecryptFileInfo& fileInfo,
            std::shared_ptr<Engine::ManagedStream>& managedStream) override;
        std::uint32_t GetManagedReadBufferSize() override { return 1024; }
    };

    // Looks at the initialised package before anything uses it: the problems, none when it serves.
    using ContentCheck = std::function<InitLogic::ContentCheck::Result(Engine::AssetPackage&)>;

    InitializePackageNode(Engine::PlayMode playMode, std::string packageName, std::string buildPipeline,
                          std::function<void(const std::string&)> messageCallback,
                          std::function<void()> nextAction, ContentCheck contentCheck = {});

    // Frame routine: initialises the package and checks its content; on success makes
    // "DefaultPackage" the default and calls nextAction, on failure logs the error, tells the
    // loading window which bundle is damaged and stays.
    Engine::Routine InitPackage();

  private:
    static Engine::Routine Run(Engine::PlayMode playMode, std::string packageName, std::string buildPipeline,
                               std::function<void()> nextAction, ContentCheck contentCheck);

    Engine::PlayMode playMode;
    std::string packageName;
    std::string buildPipeline;
    std::function<void()> nextAction;
    ContentCheck contentCheck;
};

}  // namespace Runtime::InitLogic::InitNode
