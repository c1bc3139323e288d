// The allocator's settings as the programs take them at start: threads that allocate (Qt's pool
// runs as many as the machine has cores) do not each reserve an arena of address space, which
// under an address-space limit left the year's report without memory.

#include "platform/ui/Alocador.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The process's address space in bytes, as the kernel counts it against its limit.
qint64 espacoEnderecos() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("VmSize:")) return l.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
  return -1;
}

}  // namespace

TEST(Alocador, ThreadsThatAllocateDoNotEachReserveAnArena) {
  ui::AjustaAlocador();
  const qint64 antes = espacoEnderecos();
  ASSERT_GT(antes, 0);
  constexpr int kThreads = 16;
  std::atomic<int> prontas{0}, sair{0};
  std::vector<std::unique_ptr<QThread>> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back(QThread::create([&] {
      void* p = std::malloc(4096);
      ++prontas;
      while (!sair) QThread::msleep(1);
      std::free(p);
    }));
    threads.back()->setStackSize(256 * 1024);
    threads.back()->start();
  }
  while (prontas < kThreads) QThread::msleep(1);
  const qint64 durante = espacoEnderecos();
  sair = 1;
  for (auto& t : threads) t->wait();
  // An arena of its own would reserve 64 MB for each thread: 1 GB for these sixteen.
  EXPECT_LT(durante - antes, 256LL * 1024 * 1024) << (durante - antes) / (1024 * 1024) << " MB";
}
