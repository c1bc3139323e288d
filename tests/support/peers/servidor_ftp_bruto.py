#!/usr/bin/python3
# A scripted FTP server for the tests, as a separate process on loopback: it answers each
# command of a session with the reply a test left for that command in <folder>/roteiro, byte
# for byte (a Latin-1 or a UTF-8 text as the test wrote it), and a plain FTP server's reply to
# the others. Each line of roteiro is "[<n>:]<COMMAND> <reply>", the greeting under "SAUDACAO";
# "<n>:" keeps the line to the n-th session since roteiro was written (from 1); a command given
# several replies takes them in turn, the last one again after them. The reply "FECHA" closes
# the connection without a word; "\r\n" written in a reply (backslash, r, backslash, n) breaks
# it into lines, as a multi-line reply. Each command line is appended to <folder>/comandos.txt.
# EPSV and PASV are refused unless EPSV is given the reply "DADOS": it then opens a data port.
# "ENVIA <n> <reply>" as the reply to RETR sends "150", <n> bytes over that data connection and
# then <reply>; a reply that ends the session (421) is sent while the data connection is still
# open, and both connections are then closed.
#
#   servidor_ftp_bruto.py <folder>
#
# It writes the port it listens on to <folder>/porta and ends when the folder disappears or its
# parent goes.
import os
import socket
import sys
import threading

import par_bruto

PADRAO = {
    b"SAUDACAO": b"220 Servidor de teste",
    b"USER": b"331 Senha, por favor",
    b"PASS": b"230 Conectado",
    b"PWD": b'257 "/" is the current directory',
    b"CWD": b"250 OK",
    b"TYPE": b"200 OK",
    b"QUIT": b"221 Tchau",
}


ESTADO = {"roteiro": None, "sessoes": 0}
TRAVA = threading.Lock()


# The replies of a new session by command, and its number since the roteiro was last written.
def roteiro(pasta):
    try:
        with open(os.path.join(pasta, "roteiro"), "rb") as f:
            bruto = f.read()
    except FileNotFoundError:
        bruto = b""
    with TRAVA:
        if bruto != ESTADO["roteiro"]:
            ESTADO["roteiro"], ESTADO["sessoes"] = bruto, 0
        ESTADO["sessoes"] += 1
        sessao = ESTADO["sessoes"]
    r = {}
    for linha in bruto.split(b"\n"):
        linha = linha.rstrip(b"\r")
        if b" " not in linha:
            continue
        verbo, resposta = linha.split(b" ", 1)
        if b":" in verbo:
            n, verbo = verbo.split(b":", 1)
            if int(n) != sessao:
                continue
        r.setdefault(verbo.upper(), []).append(resposta)
    return r


def atende(conexao, pasta):
    respostas = roteiro(pasta)
    dados = {}

    def envia(resposta):
        conexao.sendall(resposta.replace(b"\\r\\n", b"\r\n") + b"\r\n")

    def responde(verbo):
        fila = respostas.get(verbo)
        if fila:
            resposta = fila.pop(0) if len(fila) > 1 else fila[0]
        else:
            resposta = PADRAO.get(verbo, b"502 Comando nao implementado")
        if resposta == b"FECHA":
            return False
        if verbo == b"EPSV" and resposta == b"DADOS":
            porta = socket.socket()
            porta.bind(("127.0.0.1", 0))
            porta.listen(1)
            porta.settimeout(10)
            dados["porta"] = porta
            envia(b"229 Modo passivo estendido (|||%d|)" % porta.getsockname()[1])
            return True
        if resposta.startswith(b"ENVIA ") and "porta" in dados:
            _, n, final = resposta.split(b" ", 2)
            envia(b"150 Enviando o arquivo")
            canal, _ = dados.pop("porta").accept()
            with canal:
                canal.sendall(b"x" * int(n))
                if final.startswith(b"421"):
                    envia(final)
                    return False
            envia(final)
            return True
        envia(resposta)
        return True

    with conexao:
        conexao.settimeout(10)
        if not responde(b"SAUDACAO"):
            return
        recebido = b""
        while True:
            while b"\r\n" not in recebido:
                try:
                    parte = conexao.recv(4096)
                except OSError:
                    return
                if not parte:
                    return
                recebido += parte
            linha, recebido = recebido.split(b"\r\n", 1)
            with open(os.path.join(pasta, "comandos.txt"), "ab") as f:
                f.write(linha + b"\n")
            verbo = linha.split(b" ", 1)[0].upper()
            if not responde(verbo) or verbo == b"QUIT":
                return


def main():
    par_bruto.serve(sys.argv[1], atende)


if __name__ == "__main__":
    main()
