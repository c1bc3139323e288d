#!/usr/bin/python3
# A raw HTTP server for the tests, as a separate process on loopback: it answers every request
# with the bytes a test left in <folder>/resposta (status line, headers and body exactly as
# written), sent in pieces with a pause between them as a real server's writes arrive, then
# closes the connection. Each request line is appended to <folder>/pedidos.txt.
#
#   servidor_http_bruto.py <folder>
#
# It writes the port it listens on to <folder>/porta and ends when the folder disappears or its
# parent goes.
import os
import socket
import sys
import time

import par_bruto

PAUSA = 0.03


def atende(conexao, pasta):
    with conexao:
        conexao.settimeout(10)
        pedido = b""
        while b"\r\n\r\n" not in pedido:
            parte = conexao.recv(4096)
            if not parte:
                return
            pedido += parte
        with open(os.path.join(pasta, "pedidos.txt"), "ab") as f:
            f.write(pedido.split(b"\r\n", 1)[0] + b"\n")
        with open(os.path.join(pasta, "resposta"), "rb") as f:
            bruto = f.read()
        # Cut inside the status line, inside the headers and inside the body.
        cabecalho = bruto.find(b"\r\n\r\n")
        cortes = sorted({c for c in (5, cabecalho // 2, cabecalho + 4 + (len(bruto) - cabecalho - 4) // 2)
                         if 0 < c < len(bruto)})
        inicio = 0
        for c in cortes + [len(bruto)]:
            conexao.sendall(bruto[inicio:c])
            inicio = c
            time.sleep(PAUSA)
        conexao.shutdown(socket.SHUT_WR)


def main():
    par_bruto.serve(sys.argv[1], atende)


if __name__ == "__main__":
    main()
