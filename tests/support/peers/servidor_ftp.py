#!/usr/bin/python3
# A throw-away FTP server for the tests (pyftpdlib), on loopback: one user with write rights
# in the given folder. It ends by itself when the folder disappears or its parent goes.
#
# Beside a file F, a file "F.corte" holding a number makes the server send only that many bytes
# of F and report the transfer complete (a transfer cut on the way), while SIZE still gives F's
# whole size; a file "F.semtamanho" makes it refuse SIZE for F, as servers without it do; a file
# "F.lento" holding a number of milliseconds makes it send F in pieces of 1 KB, pausing that long
# before each (a slow server); a file "F.derruba" makes it drop the session after sending F (see
# TestHandler). Each session runs in a thread of its own, so a slow one holds up
# no other. It logs every command and reply (stderr, which test.sh keeps when a run fails).
import errno
import io
import logging
import os
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import ThreadedFTPServer


class CutFile(io.BytesIO):
    def __init__(self, data, name):
        super().__init__(data)
        self.name = name


class SlowFile:
    def __init__(self, filename, pause):
        self._f = open(filename, "rb")
        self.name = filename
        self.closed = False
        self._pause = pause

    def read(self, n=-1):
        time.sleep(self._pause)
        return self._f.read(1024 if n is None or n < 0 else min(n, 1024))

    def seek(self, *args):
        return self._f.seek(*args)

    def close(self):
        self.closed = True
        self._f.close()


class TestFS(AbstractedFS):
    # pyftpdlib checks a CWD by changing the process's working directory into the folder and
    # back. The sessions' threads share that directory: one session's CWD came back to another's
    # folder, a test then removed that folder, and from then on every CWD of every session failed
    # in getcwd() and the server dropped the session without a reply. A session's folder is
    # checked here without touching the process's working directory.
    def chdir(self, path):
        if not os.path.isdir(path):
            raise OSError(errno.ENOENT, os.strerror(errno.ENOENT), path)
        if not os.access(path, os.X_OK):
            raise OSError(errno.EACCES, os.strerror(errno.EACCES), path)
        self.cwd = self.fs2ftp(path)

    def open(self, filename, mode):
        slow = filename + ".lento"
        if "r" in mode and os.path.isfile(slow):
            with open(slow) as f:
                return SlowFile(filename, int(f.read().strip() or "0") / 1000.0)
        cut = filename + ".corte"
        if "r" in mode and os.path.isfile(cut):
            with open(cut) as f:
                n = int(f.read().strip() or "0")
            with open(filename, "rb") as f:
                return CutFile(f.read()[:n], filename)
        return super().open(filename, mode)


class TestHandler(FTPHandler):
    abstracted_fs = TestFS
    _derruba = False

    # Beside a file F, a file "F.derruba" makes the server drop the session, with no reply, at
    # the command that follows the sending of F: a session the server or a router on the way
    # dropped while the client kept it.
    def on_file_sent(self, file):
        if os.path.isfile(file + ".derruba"):
            self._derruba = True

    def pre_process_command(self, line, cmd, arg):
        if self._derruba:
            self.close()
            return
        return super().pre_process_command(line, cmd, arg)

    # pyftpdlib's own CWD also reads and restores the process's working directory (see TestFS).
    def ftp_CWD(self, path):
        try:
            self.run_as_current_user(self.fs.chdir, path)
        except OSError as err:
            self.respond("550 %s." % (err.strerror or str(err)))
            return None
        self.respond('250 "%s" is the current directory.' % self.fs.cwd)
        return path

    def ftp_SIZE(self, path):
        if os.path.isfile(path + ".semtamanho"):
            self.respond("502 SIZE not implemented.")
            return
        return super().ftp_SIZE(path)


def main():
    port, user, password, folder = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, folder, perm="elradfmwMT")
    handler = TestHandler
    handler.authorizer = authorizer
    handler.auth_failed_timeout = 0  # refused logins answer at once
    handler.banner = "Servidor FTP de teste"
    config_logging(level=logging.DEBUG)
    server = ThreadedFTPServer(("127.0.0.1", port), handler)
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
