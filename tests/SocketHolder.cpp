// A stand-in for a Quorvel that holds a file, for FileClaimTest to run as
// another user: listens on the local socket PATH, writes "listening", then
// for each connection "asked" when it was sent something or "nothing" when
// it was closed without a word, one a line, until it is ended.
//   quorvel_socket_holder PATH

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (argc != 2 || std::strlen(argv[1]) >= sizeof address.sun_path) {
    std::fprintf(stderr, "usage: quorvel_socket_holder PATH\n");
    return 2;
  }
  std::strcpy(address.sun_path, argv[1]);
  const int server = socket(AF_UNIX, SOCK_STREAM, 0);
  if (server < 0 ||
      bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(server, 4) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::printf("listening\n");
  std::fflush(stdout);
  for (;;) {
    const int client = accept(server, nullptr, nullptr);
    if (client < 0) continue;
    char request[16];
    const ssize_t read = recv(client, request, sizeof request, 0);
    std::printf("%s\n", read > 0 ? "asked" : "nothing");
    std::fflush(stdout);
    close(client);
  }
}
