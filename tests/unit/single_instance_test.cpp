// One copy per user: the first claim listens, later claims hand over to it, and a stale socket is replaced.
#include "platform/process/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>

#include "tests/unit/scratch_folder.h"

namespace orv::plat {
namespace {

using Outcome = SingleInstance::Outcome;

TEST(SingleInstance, ALaterClaimHandsOverToTheFirstCopy) {
  test::ScratchFolder folder("instance");
  const std::string path = folder.path() + "/orvane.socket";
  std::promise<void> handedOver;
  std::unique_ptr<SingleInstance> first;
  ASSERT_EQ(SingleInstance::claim(
                path, [&] { handedOver.set_value(); }, first),
            Outcome::First);
  std::unique_ptr<SingleInstance> second;
  EXPECT_EQ(SingleInstance::claim(
                path, [] {}, second),
            Outcome::HandedOver);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(handedOver.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  first.reset();  // the socket goes with the copy, so the next start is first again
  EXPECT_EQ(SingleInstance::claim(
                path, [] {}, second),
            Outcome::First);
}

TEST(SingleInstance, ASocketLeftByACopyThatEndedIsTakenOver) {
  test::ScratchFolder folder("instance");
  const std::string path = folder.path() + "/orvane.socket";
  const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  close(stale);  // the file stays, with no one listening
  std::unique_ptr<SingleInstance> held;
  EXPECT_EQ(SingleInstance::claim(
                path, [] {}, held),
            Outcome::First);
}

TEST(SingleInstance, WithoutAUsablePlaceEveryCopyRunsOnItsOwn) {
  std::unique_ptr<SingleInstance> held;
  EXPECT_EQ(SingleInstance::claim(
                "", [] {}, held),
            Outcome::NotAvailable);
  EXPECT_EQ(SingleInstance::claim(
                "/no/such/folder/orvane.socket", [] {}, held),
            Outcome::NotAvailable);
  EXPECT_EQ(SingleInstance::claim(
                "/" + std::string(200, 'x'), [] {}, held),
            Outcome::NotAvailable);
  EXPECT_EQ(held, nullptr);
}

}  // namespace
}  // namespace orv::plat
