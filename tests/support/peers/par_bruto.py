# The listening loop of the scripted peers of the tests (servidor_http_bruto.py,
# servidor_ftp_bruto.py): on loopback, a port of its own written to <folder>/porta, each
# connection served by `atende(conexao, pasta)` in a thread of its own, until the folder
# disappears or the parent process goes.
import os
import socket
import threading


def serve(pasta, atende):
    servidor = socket.socket()
    servidor.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    servidor.bind(("127.0.0.1", 0))
    servidor.listen(16)
    servidor.settimeout(0.5)
    temporario = os.path.join(pasta, "porta.tmp")
    with open(temporario, "w") as f:
        f.write(str(servidor.getsockname()[1]))
    os.rename(temporario, os.path.join(pasta, "porta"))
    pai = os.getppid()
    while os.path.isdir(pasta) and os.getppid() == pai:
        try:
            conexao, _ = servidor.accept()
        except socket.timeout:
            continue
        threading.Thread(target=atende, args=(conexao, pasta), daemon=True).start()
