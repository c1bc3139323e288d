#!/usr/bin/python3
# A throw-away FTP server for the tests (pyftpdlib), on loopback: one user with write rights
# in the given folder. It ends by itself when the folder disappears or its parent goes.
import os
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    port, user, password, folder = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, folder, perm="elradfmwMT")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.auth_failed_timeout = 0  # refused logins answer at once
    handler.banner = "Servidor FTP de teste"
    server = FTPServer(("127.0.0.1", port), handler)
    parent = os.getppid()

    def watch():
        while os.path.isdir(folder) and os.getppid() == parent:
            time.sleep(1)
        server.close_all()
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
