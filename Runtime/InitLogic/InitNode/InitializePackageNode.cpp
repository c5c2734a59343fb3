/*
 * Opens the asset package at start-up and gives offline play a stream that unscrambles bundle
 * files as they are read. Entering the node starts a coroutine on GameManager, which gets or
 * creates the package, waits for its initialisation, runs the content check if there is one, and
 * then either calls nextAction or sends LoadFailed. In offline play the package holds a
 * FileStreamDecryption, whose load methods open one BundleStream per bundle and pass it to the
 * engine. Within a stream, the bytes left in the block come before the file's current position, so
 * they must be used up before the file is read again.
 */
#include "Runtime/InitLogic/InitNode/InitializePackageNode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "Runtime/EventDefine/InitEventDefine.h"
#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/Utils/LogUtil.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/BundleCipher.h"
#include "engine/assets/BundleLoadOperation.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"

namespace Runtime::InitLogic::InitNode {

using BundleStream = InitializePackageNode::FileStreamDecryption::BundleStream;

// A constructor that throws gets no destructor call, so each failure after the open closes fd
// itself before throwing.
BundleStream::BundleStream(const std::filesystem::path& path) : path(path) {
    do {
        // Never blocks: a FIFO in a bundle's place is refused below instead of waiting for a writer.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw Engine::FormatError("bundle file " + path.string() +
                                  " cannot be opened: " + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Kept before close, which may set errno itself and so hide why fstat failed.
        int error = errno;
        ::close(fd);
        throw Engine::FormatError("bundle file " + path.string() +
                                  " cannot be read: " + std::strerror(error));
    }
    // A directory can be opened read-only as well, so the type is checked here and not left to
    // fail at the first read.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Engine::FormatError("bundle file " + path.string() + " is not a regular file");
    }
    length = info.st_size;
    // A 10,000-byte file gets a 10,000-byte block, a 200,000-byte file one of 65,536. An empty
    // file still gets 1, so a refill never asks for zero bytes.
    blockSize = static_cast<std::size_t>(std::clamp<std::int64_t>(length, 1, BlockSize));
}

BundleStream::~BundleStream() {
    if (fd >= 0)
        ::close(fd);
}

// One read at the file's current position, repeated only when a signal interrupts it. It may
// return fewer bytes than asked for; 0 means the end of the file. The bytes are still scrambled.
std::size_t BundleStream::ReadFile(std::span<std::byte> into) {
    ssize_t n;
    do {
        n = ::read(fd, into.data(), into.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        throw Engine::FormatError("bundle file " + path.string() +
                                  " cannot be read: " + std::strerror(errno));
    return static_cast<std::size_t>(n);
}

// Overwrites the block, so it may be called only once blockPos has reached blockEnd. The block
// keeps the scrambled bytes; Read unscrambles them on the way out. Returns false at the end of the
// file.
bool BundleStream::Refill() {
    if (!block)
        block = std::make_unique_for_overwrite<std::byte[]>(blockSize);
    blockPos = 0;
    blockEnd = ReadFile({block.get(), blockSize});
    return blockEnd > 0;
}

int BundleStream::Read(std::span<std::byte> buffer, int offset, int count) {
    // The offset is tested first, so the subtraction cannot wrap. With a buffer of 100 and an
    // offset of 90, a count of 20 is more than the 10 left and throws.
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) > buffer.size() ||
        static_cast<std::size_t>(count) > buffer.size() - static_cast<std::size_t>(offset))
        throw std::out_of_range("BundleStream::Read: offset and count lie outside the buffer");
    std::size_t done = 0;
    const auto wanted = static_cast<std::size_t>(count);
    // Goes on until count bytes are delivered or the file ends, so a result below count means the
    // end. Example with a 200,000-byte file and full reads: Read of 100 fills the block with
    // 65,536 bytes and takes 100; a following Read of 150,000 takes the other 65,436 from the
    // block and the remaining 84,564 straight from the file.
    while (done < wanted) {
        // The direct way is open only when the block is used up; otherwise the bytes still in it
        // would be skipped and delivered out of order.
        if (blockPos == blockEnd && wanted - done >= blockSize) {
            // A read of a block or more goes straight into the caller's bytes and is unscrambled
            // there: a whole bundle read at once needs no block of its own.
            auto into = buffer.subspan(static_cast<std::size_t>(offset) + done, wanted - done);
            const std::size_t n = ReadFile(into);
            if (n == 0)
                break;
            // Only the n bytes that arrived are unscrambled. After a short read the loop comes
            // back for the rest, and those bytes get their own pass.
            Engine::BundleCipher::Apply(into.first(n), Key);
            done += n;
            continue;
        }
        if (blockPos == blockEnd && !Refill())
            break;
        std::size_t n = std::min(wanted - done, blockEnd - blockPos);
        // Unscrambled while copied out: one pass over the bytes instead of two.
        Engine::BundleCipher::Apply(std::span<const std::byte>(block.get() + blockPos, n),
                                    buffer.subspan(static_cast<std::size_t>(offset) + done, n), Key);
        blockPos += n;
        done += n;
    }
    return static_cast<int>(done);
}

// The stream is handed back through managedStream, and LoadFromStream gets only a reference to it,
// so it is the caller's pointer that owns it. A file that cannot be opened throws from here,
// before any bundle is made.
std::shared_ptr<Engine::AssetBundle> InitializePackageNode::FileStreamDecryption::LoadAssetBundle(
    const Engine::DecryptFileInfo& fileInfo, std::shared_ptr<Engine::ManagedStream>& managedStream) {
    managedStream = std::make_shared<BundleStream>(fileInfo.FileLoadPath);
    return Engine::AssetBundle::LoadFromStream(*managedStream, fileInfo.BundleName, fileInfo.FileLoadCRC,
                                               GetManagedReadBufferSize());
}

// Unlike the blocking load, this passes the shared pointer itself, as loading goes on after the
// call returns.
std::shared_ptr<Engine::BundleLoadOperation>
InitializePackageNode::FileStreamDecryption::LoadAssetBundleAsync(
    const Engine::DecryptFileInfo& fileInfo, std::shared_ptr<Engine::ManagedStream>& managedStream) {
    managedStream = std::make_shared<BundleStream>(fileInfo.FileLoadPath);
    return Engine::AssetBundle::LoadFromStreamAsync(managedStream, fileInfo.BundleName, fileInfo.FileLoadCRC,
                                                    GetManagedReadBufferSize());
}

// Only stores its arguments and registers the entry callback; nothing is loaded until the state
// machine enters the node.
InitializePackageNode::InitializePackageNode(Engine::PlayMode playMode, std::string packageName,
                                             std::string buildPipeline,
                                             std::function<void(const std::string&)> messageCallback,
                                             std::function<void()> nextAction, ContentCheck contentCheck)
    : playMode(playMode),
      packageName(std::move(packageName)),
      buildPipeline(std::move(buildPipeline)),
      nextAction(std::move(nextAction)),
      contentCheck(std::move(contentCheck)) {
    OnEnter([this, messageCallback = std::move(messageCallback)] {
        if (messageCallback)
            messageCallback("正在初始化世界...");
        GameLogic::Managers::GameManager::Instance().StartRoutine(InitPackage());
    });
}

// Not a coroutine itself: it copies the members into the arguments of Run, which is static and so
// cannot reach back into the node.
Engine::Routine InitializePackageNode::InitPackage() {
    return Run(playMode, packageName, buildPipeline, nextAction, contentCheck);
}

// Takes copies: the routine outlives nothing it needs if the node goes away while it waits.
Engine::Routine InitializePackageNode::Run(Engine::PlayMode playMode, std::string packageName,
                                           std::string buildPipeline, std::function<void()> nextAction,
                                           ContentCheck contentCheck) {
    // An existing package of this name is reused, so entering the node again does not create a
    // second one.
    auto package = Engine::AssetSystem::GetPackage(packageName);
    if (!package)
        package = Engine::AssetSystem::CreatePackage(packageName);

    std::shared_ptr<Engine::InitializationOperation> operation;
    if (playMode == Engine::PlayMode::EditorSimulate) {
        operation = package->InitializeAsync(
            Engine::EditorSimulateModeParameters::Simulate(buildPipeline, packageName));
    } else {
        Engine::OfflinePlayModeParameters parameters;
        parameters.DecryptionServices = std::make_shared<FileStreamDecryption>();
        operation = package->InitializeAsync(parameters);
    }
    // The routine is suspended here until initialisation ends; the operation's result is looked at
    // only afterwards.
    co_await *operation;

    // Stays empty when the failure cannot be pinned on one file; the message below then blames the
    // resource manifest.
    std::string bundle;
    InitLogic::ContentCheck::Result content;
    if (!operation->Succeeded()) {
        Engine::Debug::LogError(operation->Error());
        // The check runs only on a package that initialised, and its result is kept in content for
        // the branch below. Without a contentCheck the package counts as good.
        bundle = package->DamagedBundle();
    } else if (contentCheck && !(content = contentCheck(*package)).Ok()) {
        for (auto& problem : content.Problems) Engine::Debug::LogError("Content: " + problem);
        bundle = content.Bundle;
    } else {
        // Set before nextAction, which may enter the next node at once.
        Engine::AssetSystem::SetDefaultPackage(Engine::AssetSystem::GetPackage("DefaultPackage"));
        if (nextAction)
            nextAction();
        co_return;
    }
    // Start-up stops here; the player is told which file is damaged instead of watching the bar
    // wait for ever, or meeting the damage in a fight.
    std::string message = bundle.empty() ? "游戏资源清单损坏，无法启动，请重新安装游戏"
                                         : "游戏资源 " + bundle + " 损坏，无法启动，请重新安装游戏";
    // Logged first, because sending moves the text away.
    Utils::LogUtil::Log<InitializePackageNode>(message);
    EventDefine::InitEventDefine::LoadFailed::SendMessage(std::move(message));
}

}  // namespace Runtime::InitLogic::InitNode
