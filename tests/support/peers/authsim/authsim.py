#!/usr/bin/env python3
"""Stand-in for an authoriser's client program: polls a request folder, checks each request
against its layout, takes it and answers from a fixture.

    authsim.py MODE REQUESTS REPLIES FIXTURE LOG

MODE is "comunix", "funcional", "fpopular" or "trncentre". FIXTURE is a JSON file, read again for every request:
    {"config": {...},                      # comunix: "loja", "caixa" (their configured texts)
     "respostas": {KEY: {"linhas": [...],  # reply lines (a CR LF ends each; "{seq}" is the request's number)
                         "modo": "imediato" | "atraso" | "nunca" | "ack" | "parcial"
                                 | "malformado" | "outra_sequencia",
                         "atraso": seconds,
                         "escrita": "crlf" | "lf" | "sem_fim" | "duas_vezes" | "vazio"
                                    | "truncado" | "lixo",
                         "pausa": seconds}}}
"escrita" is how the client writes the reply's bytes: every line ended by CR LF (the default),
by LF alone, the last line without an end, in two writes "pausa" seconds apart (the first one cut
inside a record), an empty file, cut inside its last record, or with junk after the last record.
Three more write into the reply file itself, as a program that opens it and writes as it goes:
"linhas" one line at a time with "pausa" seconds after each, "apos" the lines up to the
"apos"-th, then "pausa" seconds, then the rest, and "pedacos" pieces of "tamanho" bytes, cut
wherever they fall, "pausa" seconds apart. Three more make the reply vanish, as a client that
rewrites its file does: "some" writes the first half into the file, removes it "pausa" seconds
later and writes it whole (at once) "pausa" seconds after that; "some_de_vez" writes the first
half and removes it "pausa" seconds later for good; "reescreve" writes the first half into the
file and, "pausa" seconds later, opens it again from its start (emptied) and writes it whole.
The mode "reter" leaves the request untaken in its folder (logged once), as a client that takes
no more requests (an undo it never takes).
KEY is the request's record code (comunix: "9002", "0107", "0903", "0305", "0602") or, for
funcional, its transaction code (field 000-000); for fpopular the type of the request's third
record ("03" pre-authorisation, "05" confirmation, "06" reversal); for trncentre the message
type and processing code ("0100/800000", "0200/800300", ...); an approving reply to a
pre-authorisation or a sale must answer each product the request listed with a group of its
own, in the request's order, or the request is logged with that fault. The trncentre client takes only
"NNNNNN.001" from REQUESTS and answers with the same name in REPLIES; its mode "reter" leaves the
request untaken (logged once). The fpopular client keeps
one folder: it takes only "FP_ENV.TXT" from REQUESTS and leaves "FP_REQ.TXT" beside it (REPLIES
is not used); a fixture line may hold "{datasus}", the authorisation of a record 05 or 06. Every request taken is logged to LOG as one
JSON line {"arquivo", "linhas", "erros"}; a request that breaks its layout, or that other accounts may read, has "erros". The
program stops when a file named "parar" appears in REQUESTS, or after --limite seconds.
"""

import ctypes
import json
import os
import re
import select
import sys
import time

CRLF = b"\r\n"

# Time between two looks at a request whose size has yet to hold, and the longest sleep with
# nothing to do (a change in the folder wakes it before).
PASSO = 0.005
OCIOSO = 0.1


class Vigia:
    """Sleeps until the folder changes (inotify), a time passes or, without inotify, one step.

    Waiting on the folder instead of looking at it every few milliseconds keeps an idle
    simulator off the processor, so that many of them can wait side by side on small machines.
    """

    MASCARA = 0x2 | 0x8 | 0x80 | 0x100 | 0x200 | 0x4  # MODIFY CLOSE_WRITE MOVED_TO CREATE DELETE ATTRIB

    def __init__(self, pasta):
        self.pasta = os.fsencode(pasta)
        self.fd = -1
        try:
            self.libc = ctypes.CDLL(None, use_errno=True)  # the C library the interpreter runs on
            self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        except (OSError, AttributeError):
            self.fd = -1

    def espera(self, segundos):
        segundos = max(0.0, segundos)
        # The watch is renewed at every sleep: a folder removed and made again is watched again.
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, self.pasta, self.MASCARA) < 0:
            time.sleep(min(segundos, PASSO))
            return
        select.select([self.fd], [], [], segundos)
        try:
            while os.read(self.fd, 65536):
                pass
        except BlockingIOError:
            pass


def cp1252_lines(data, erros):
    if not data.endswith(CRLF):
        erros.append("última linha sem CR LF")
    body = data[:-2] if data.endswith(CRLF) else data
    partes = body.split(CRLF)
    linhas = []
    for n, p in enumerate(partes, 1):
        if b"\n" in p or b"\r" in p:
            erros.append("linha %d: CR ou LF solto" % n)
        try:
            linhas.append(p.decode("cp1252"))
        except UnicodeDecodeError as e:
            erros.append("linha %d: byte fora do Windows-1252 (%s)" % (n, e))
            linhas.append(p.decode("latin-1"))
    return linhas


def campo(erros, nome, texto, largura, tipo):
    if len(texto) != largura:
        erros.append("%s: largura %d, esperada %d (%r)" % (nome, len(texto), largura, texto))
    elif tipo == "9" and not texto.isdigit():
        erros.append("%s: não numérico (%r)" % (nome, texto))
    elif tipo == "9b" and not (texto.isdigit() or texto.strip() == ""):
        erros.append("%s: nem números nem brancos (%r)" % (nome, texto))


def fatia(erros, linha, layout, nome_linha):
    pos = 0
    for nome, largura, tipo in layout:
        campo(erros, "%s %s" % (nome_linha, nome), linha[pos:pos + largura], largura, tipo)
        pos += largura
    if len(linha) != pos:
        erros.append("%s: comprimento %d, esperado %d" % (nome_linha, len(linha), pos))


ITEM_COMUNIX = [("registro", 4, "x"), ("produto", 16, "9"), ("quantidade", 5, "9"), ("liquido", 8, "9"),
                ("preco", 8, "9"), ("descricao", 40, "x"), ("data", 8, "9b"), ("receita", 10, "x"),
                ("conselho", 8, "x"), ("registro_prescritor", 8, "9b"), ("prescritor", 40, "x")]


def comunix_chave(linhas, cfg, erros):
    if not linhas:
        erros.append("pedido vazio")
        return ""
    l0 = linhas[0]
    cod = l0[:4]
    loja, caixa = cfg.get("loja", ""), cfg.get("caixa", "")
    if cod == "9002":
        if linhas != ["9002"]:
            erros.append("verificação: esperado só 9002")
    elif cod == "0107":
        fatia(erros, l0, [("registro", 4, "x"), ("cartao", 16, "9")], "validação")
    elif cod == "0903":
        if not l0.startswith("0903" + loja):
            erros.append("saldo: código da loja")
        if len(l0) > 4 + len(loja) + 16 or len(l0) <= 4 + len(loja):
            erros.append("saldo: comprimento %d" % len(l0))
    elif cod == "0305":
        pre = "0305" + loja + caixa
        if not l0.startswith(pre):
            erros.append("venda: loja e caixa")
        fatia(erros, l0[len(pre):], [("cartao", 16, "x"), ("tipo", 3, "9"), ("total", 12, "9"),
                                     ("parcelas", 2, "9"), ("comanda", 6, "9"), ("zeros", 12, "9"),
                                     ("zero", 1, "9"), ("itens", 2, "9"), ("zeros2", 6, "9")], "venda")
        resto = l0[len(pre):]
        if resto[-8:-6].isdigit() and int(resto[-8:-6]) != len(linhas) - 1:
            erros.append("venda: %s itens anunciados, %d linhas" % (resto[-8:-6], len(linhas) - 1))
        for n, item in enumerate(linhas[1:], 1):
            if not item.startswith("1802"):
                erros.append("item %d: registro" % n)
            fatia(erros, item, ITEM_COMUNIX, "item %d" % n)
    elif cod == "0602":
        pre = "0602" + loja + caixa
        if not l0.startswith(pre):
            erros.append("cancelamento: loja e caixa")
        fatia(erros, l0[len(pre):], [("cartao", 16, "9"), ("autorizacao", 10, "9"), ("total", 12, "9")],
              "cancelamento")
    else:
        erros.append("registro desconhecido %r" % cod)
    return cod


def comunix_resposta(nome):
    base, ext = os.path.splitext(nome)
    return base + {".PED": ".RET", ".ped": ".ret"}.get(ext, ".RET")


LINHA_FUNCIONAL = re.compile(r"^(\d{3})-(\d{3}) = (.*)$")


CAMPOS_FUNCIONAL = {
    "107": ["098"],
    "106": ["003", "005", "009", "025", "027"],
    "52": ["003", "025", "026", "027", "098"],
    "105": ["003", "098", "312"],
}


def funcional_chave(linhas, cfg, erros):
    campos = {}
    for n, l in enumerate(linhas, 1):
        m = LINHA_FUNCIONAL.match(l)
        if not m:
            erros.append("linha %d fora da sintaxe %r" % (n, l))
            continue
        if (m.group(1), m.group(2)) in campos:
            erros.append("linha %d repete o campo %s-%s" % (n, m.group(1), m.group(2)))
        campos[(m.group(1), m.group(2))] = m.group(3)
    if linhas[:1] != ["000-000 = CRT"]:
        erros.append("não começa por 000-000 = CRT")
    if len(linhas) < 2 or not re.match(r"^001-000 = \d{8}$", linhas[1]):
        erros.append("segunda linha sem a sequência de oito dígitos")
    if linhas[-1:] != ["999-999 = "]:
        erros.append("não termina por 999-999 = ")
    transacao = campos.get(("011", "000"), "")
    if transacao not in CAMPOS_FUNCIONAL:
        erros.append("transação %r desconhecida" % transacao)
    for c in CAMPOS_FUNCIONAL.get(transacao, []):
        if (c, "000") not in campos:
            erros.append("transação %s sem o campo %s" % (transacao, c))
    if transacao == "105":
        n = int(campos.get(("312", "000"), "0") or 0)
        for i in range(1, n + 1):
            for c in ("318", "324", "327"):
                if (c, "%03d" % i) not in campos:
                    erros.append("item %d sem o campo %s" % (i, c))
    for (c, o), v in campos.items():
        if c in ("003", "324", "327", "312") and not v.isdigit():
            erros.append("campo %s-%s não numérico %r" % (c, o, v))
    return transacao


FP_03 = [("tipo", 2, "x"), ("solicitacao", 6, "9"), ("cnpj", 14, "9"), ("cpf", 11, "9"), ("crm", 6, "x"),
         ("uf", 2, "x"), ("receita", 10, "x")]
FP_04 = [("tipo", 2, "x"), ("produto", 13, "9"), ("quantidade", 5, "9"), ("preco", 15, "9"), ("posologia", 5, "9")]
FP_05 = [("tipo", 2, "x"), ("solicitacao", 6, "9"), ("autorizacao", 19, "x"), ("solicitacao2", 6, "9")]
FP_07 = [("tipo", 2, "x"), ("produto", 13, "9"), ("quantidade", 5, "9")]


def fpopular_chave(linhas, cfg, erros):
    if len(linhas) < 3:
        erros.append("pedido com %d registros" % len(linhas))
        return ""
    if not (linhas[0].startswith("01") and linhas[0][2:].isdigit() and len(linhas[0]) <= 12):
        erros.append("registro 01: login %r" % linhas[0])
    if not linhas[1].startswith("02") or len(linhas[1]) < 3:
        erros.append("registro 02: senha ausente")
    tipo = linhas[2][:2]
    if tipo == "03":
        fatia(erros, linhas[2], FP_03, "registro 03")
        if not re.match(r"^\d\d/\d\d/\d{4}$", linhas[2][41:51]):
            erros.append("registro 03: data %r" % linhas[2][41:51])
        if len(linhas) < 4:
            erros.append("pré-autorização sem registro 04")
        for n, l in enumerate(linhas[3:], 1):
            if not l.startswith("04"):
                erros.append("item %d: registro %r" % (n, l[:2]))
            fatia(erros, l, FP_04, "registro 04 (%d)" % n)
    elif tipo == "05":
        if len(linhas) != 3:
            erros.append("confirmação com %d registros" % len(linhas))
        fatia(erros, linhas[2], FP_05, "registro 05")
        if linhas[2][2:8] != linhas[2][27:33]:
            erros.append("registro 05: códigos de solicitação diferentes")
    elif tipo == "06":
        if len(linhas[2]) != 35 or not linhas[2][2:16].isdigit():
            erros.append("registro 06: %r" % linhas[2])
        for n, l in enumerate(linhas[3:], 1):
            if not l.startswith("07"):
                erros.append("item %d: registro %r" % (n, l[:2]))
            fatia(erros, l, FP_07, "registro 07 (%d)" % n)
    else:
        erros.append("registro desconhecido %r" % tipo)
    return tipo


LINHA_TRN = re.compile(r"^(\d{3})-(\d{3}) = (.*)$")

# Fields each transaction must carry, in order (the product groups and 949-000 apart).
CAMPOS_TRN = {
    "0100/800000": ["000-000", "011-000", "001-000", "040-000", "940-000", "942-000", "023-000", "022-000", "953-000",
                    "949-000"],
    "0100/800200": ["000-000", "011-000", "001-000", "040-000", "012-000", "940-000", "942-000", "023-000", "022-000",
                    "953-000", "900-000", "901-000"],
    "0100/800500": ["000-000", "011-000", "001-000", "040-000", "012-000", "940-000", "942-000", "023-000", "022-000",
                    "953-000"],
    "0200/800300": ["000-000", "011-000", "001-000", "040-000", "012-000", "940-000", "942-000", "023-000", "022-000",
                    "953-000", "002-000", "900-000", "901-000"],
    "0202/800300": ["000-000", "011-000", "001-000", "040-000", "012-000", "940-000", "942-000", "023-000", "022-000"],
    "0420/800300": ["000-000", "011-000", "001-000", "040-000", "012-000", "940-000", "942-000", "023-000", "022-000"],
    "0200/900300": ["000-000", "011-000", "001-000", "040-000", "940-000", "942-000", "023-000", "022-000", "953-000",
                    "003-000", "002-000"],
    "0200/800400": ["000-000", "011-000", "001-000", "040-000", "012-000", "940-000", "942-000", "023-000", "022-000"],
    "0202/800400": ["000-000", "011-000", "001-000", "040-000", "012-000", "940-000", "942-000", "023-000", "022-000"],
    "0420/800400": ["000-000", "011-000", "001-000", "040-000", "012-000", "940-000", "942-000", "023-000", "022-000"],
}
LARGURAS_TRN = {"001": 6, "023": 6, "022": 4, "905": 3, "910": 7, "911": 7, "003": 12, "012": 12}


def trncentre_chave(linhas, cfg, erros, nome=""):
    campos = []
    for n, l in enumerate(linhas, 1):
        if n % 2 == 0:
            if l != "":
                erros.append("linha %d: esperada uma linha vazia depois do campo" % n)
            continue
        m = LINHA_TRN.match(l)
        if not m:
            erros.append("linha %d fora da sintaxe %r" % (n, l))
            continue
        campos.append((m.group(1), m.group(2), m.group(3)))
    if len(linhas) % 2:
        erros.append("o último campo sem a linha vazia")
    valores = {"%s-%s" % (c, s): v for c, s, v in campos}
    chave = "%s/%s" % (valores.get("000-000", ""), valores.get("011-000", ""))
    exigidos = CAMPOS_TRN.get(chave)
    if exigidos is None:
        erros.append("transação %r desconhecida" % chave)
        return chave
    cabeca = ["%s-%s" % (c, s) for c, s, _ in campos if c not in ("902", "906", "905", "910", "911", "914")
              and not (c == "949" and chave == "0200/900300")]
    if chave == "0200/800400":
        cabeca = cabeca[:len(exigidos)]
    if cabeca != exigidos:
        erros.append("campos %s, esperados %s" % (cabeca, exigidos))
    if valores.get("001-000") and nome and not nome.startswith(valores["001-000"] + "."):
        erros.append("sequência %r diferente do nome %r" % (valores["001-000"], nome))
    for c, s, v in campos:
        largura = LARGURAS_TRN.get(c)
        if largura and (len(v) != largura or not v.isdigit()) and not (c == "905" and chave == "0200/800400"):
            erros.append("campo %s-%s: %r não tem %d dígitos" % (c, s, v, largura))
    grupos = [v for c, s, v in campos if c == "902"]
    if chave in ("0100/800200", "0200/800300"):
        if valores.get("901-000") != str(len(grupos)):
            erros.append("901-000 = %r, %d produtos" % (valores.get("901-000"), len(grupos)))
        if valores.get("900-000") != ("1" if len(grupos) > 12 else "0"):
            erros.append("900-000 = %r com %d produtos" % (valores.get("900-000"), len(grupos)))
        for i in range(len(grupos)):
            for c in ("902", "906", "905", "910", "911"):
                if "%s-0%02d" % (c, i) not in valores:
                    erros.append("produto %d sem o campo %s" % (i, c))
    return chave


def trncentre_grupos(pedido, resposta):
    """The client answers a pre-authorisation or a sale that it approves with one product group
    per product the request listed, in the request's order (released or refused, each with its
    status): a fixture that answers otherwise is no reply this client writes."""
    pedidos = [l[10:] for l in pedido if re.match(r"^902-\d{3} = ", l)]
    for l in resposta:
        if l.startswith("030-000") and l[10:14] != "W809":
            return None
    resultados = [l[10:12] for l in resposta if l.startswith("009-000")]
    if not resultados or any(not r.isdigit() or int(r) > 9 for r in resultados):
        return None
    grupos = [l[10:23] for l in resposta if l.startswith("902")]

    def mesmo(a, b):
        return a.lstrip("0") == b.strip().lstrip("0")

    if len(grupos) != len(pedidos) or not all(mesmo(a, b) for a, b in zip(pedidos, grupos)):
        return "resposta com os grupos de produto %s para os produtos pedidos %s" % (grupos, pedidos)
    return None


def trncentre_resposta(nome):
    return nome


def fpopular_resposta(nome):
    return "FP_REQ.TXT"


def funcional_resposta(nome):
    return os.path.splitext(nome)[0] + ".rsp"


def funcional_ack(nome):
    return os.path.splitext(nome)[0] + ".sta"


def outra_sequencia(nome):
    m = re.search(r"(\d+)(\.\w+)$", nome)
    if not m:
        return "x" + nome
    return nome[:m.start(1)] + str(int(m.group(1)) + 1).zfill(len(m.group(1))) + m.group(2)


def sequencia_de(modo, linhas):
    """The request's own number, which "{seq}" in a fixture line stands for."""
    if modo == "fpopular":
        if len(linhas) >= 3 and linhas[2][:2] == "05":
            return linhas[2][8:27]
        if len(linhas) >= 3 and linhas[2][:2] == "06":
            return linhas[2][16:]
        return ""
    if modo in ("funcional", "trncentre"):
        for l in linhas:
            if l.startswith("001-000 = "):
                return l[10:]
    return ""


def escreve_como(escrita, linhas):
    """The reply's bytes as the client writes them, and the bytes of a first write, if any."""
    if escrita == "vazio":
        return b"", None
    fim = b"\n" if escrita == "lf" else CRLF
    corpo = b"".join(l + fim for l in linhas)
    if escrita == "sem_fim":
        return corpo[:-len(fim)], None
    if escrita == "lixo":
        return corpo + b"\x1a lixo do cliente \xff" + CRLF + b"outra linha", None
    # A cut inside the last record: what comes before it whole, half of it.
    antes = b"".join(l + fim for l in linhas[:-1])
    ultima = linhas[-1] if linhas else b""
    cortada = antes + ultima[: max(1, len(ultima) // 2)]
    if escrita == "truncado":
        return cortada, None
    if escrita == "duas_vezes":
        return corpo, cortada
    return corpo, None


def pedacos_como(escrita, corpo, r):
    """The pieces a client writing into the file itself leaves, each with its pause after it."""
    pausa = float(r.get("pausa", 0.3))
    if escrita == "linhas":
        partes = corpo.split(b"\n")
        pedacos = [p + b"\n" for p in partes[:-1]] + ([partes[-1]] if partes[-1] else [])
        return [(p, pausa) for p in pedacos]
    if escrita == "apos":
        partes = corpo.split(b"\n")
        k = int(r.get("apos", 1))
        antes = b"".join(p + b"\n" for p in partes[:k])
        return [(antes, pausa), (corpo[len(antes):], 0.0)]
    if escrita == "pedacos":
        n = max(1, int(r.get("tamanho", 7)))
        return [(corpo[i:i + n], pausa) for i in range(0, len(corpo), n)]
    return None


def anexa(caminho, dados, primeiro):
    with open(caminho, "wb" if primeiro else "ab") as f:
        f.write(dados)
        f.flush()


def grava(caminho, dados):
    tmp = os.path.join(os.path.dirname(caminho), "." + os.path.basename(caminho) + ".tmp")
    with open(tmp, "wb") as f:
        f.write(dados)
    os.replace(tmp, caminho)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    limite = 300.0
    for a in sys.argv[1:]:
        if a.startswith("--limite="):
            limite = float(a.split("=", 1)[1])
    modo, pedidos, respostas, fixture, log = args[:5]
    chave_de = {"comunix": comunix_chave, "funcional": funcional_chave, "fpopular": fpopular_chave,
                "trncentre": trncentre_chave}[modo]
    nome_resposta = {"comunix": comunix_resposta, "funcional": funcional_resposta, "fpopular": fpopular_resposta,
                     "trncentre": trncentre_resposta}[modo]
    if modo == "fpopular":
        respostas = pedidos
    fim = time.monotonic() + limite
    with open(os.path.join(os.path.dirname(os.path.abspath(log)), "pronto"), "w") as f:
        f.write("%d\n" % os.getpid())
    pendentes = []  # (instante, caminho, bytes)
    tamanhos = {}
    retidos = set()  # requests left untaken
    # "estado" beside the log: the requests taken and the writes still to come, as of the end of
    # a look (a test waits on it for the replies written, however slow the machine).
    estado = os.path.join(os.path.dirname(os.path.abspath(log)), "estado")
    tomados = 0
    dito = None
    vigia = Vigia(pedidos)
    while time.monotonic() < fim:
        if os.path.exists(os.path.join(pedidos, "parar")):
            break
        agora = time.monotonic()
        for p in sorted([p for p in pendentes if p[0] <= agora], key=lambda p: p[0]):
            pendentes.remove(p)
            if p[2] is None:
                try:
                    os.remove(p[1])
                except FileNotFoundError:
                    pass
            elif len(p) > 3:
                anexa(p[1], p[2], p[3])
            else:
                grava(p[1], p[2])
        try:
            nomes = sorted(os.listdir(pedidos))
        except FileNotFoundError:
            nomes = []
        for nome in [n for n in tamanhos if n not in nomes]:  # gone before its second look
            del tamanhos[nome]
        for nome in nomes:
            caminho = os.path.join(pedidos, nome)
            if nome.startswith(".") or nome == "parar" or not os.path.isfile(caminho):
                continue
            if modo == "funcional" and not nome.upper().endswith(".ENV"):
                continue
            if modo == "fpopular" and nome != "FP_ENV.TXT":
                continue
            if modo == "trncentre" and not re.match(r"^\d{6}\.001$", nome):
                continue
            if nome in retidos:
                continue
            tam = os.path.getsize(caminho)
            if tamanhos.get(nome) != tam:  # taken only once its size holds over two looks
                tamanhos[nome] = tam
                continue
            tamanhos.pop(nome, None)
            with open(caminho, "rb") as f:
                dados = f.read()
            try:
                with open(fixture, encoding="utf-8") as f:
                    fx = json.load(f)
            except (OSError, ValueError):
                fx = {}
            erros = []
            modo_arquivo = os.stat(caminho).st_mode & 0o777
            if modo_arquivo & 0o077:
                erros.append("pedido aberto a outras contas (modo %03o)" % modo_arquivo)
            linhas = cp1252_lines(dados, erros)
            if modo == "trncentre":
                chave = trncentre_chave(linhas, fx.get("config", {}), erros, nome)
            else:
                chave = chave_de(linhas, fx.get("config", {}), erros)
            r = fx.get("respostas", {}).get(chave)
            if modo == "trncentre" and r is not None and chave in ("0100/800200", "0200/800300"):
                erro = trncentre_grupos(linhas, r.get("linhas", []))
                if erro:
                    erros.append(erro)
            if r is not None and r.get("modo") == "reter":
                retidos.add(nome)
            else:
                os.remove(caminho)
            with open(log, "a", encoding="utf-8") as f:
                f.write(json.dumps({"arquivo": nome, "linhas": linhas, "erros": erros}, ensure_ascii=False) + "\n")
            tomados += 1
            if r is None:
                continue
            comportamento = r.get("modo", "imediato")
            seq = sequencia_de(modo, linhas)
            corpo, primeira = escreve_como(r.get("escrita", "crlf"),
                                           [l.replace("{seq}", seq).replace("{datasus}", seq).encode("cp1252")
                                            for l in r.get("linhas", [])])
            destino = os.path.join(respostas, nome_resposta(nome))
            if modo == "funcional" and comportamento not in ("nunca", "reter"):
                grava(os.path.join(respostas, funcional_ack(nome)), b"OK" + CRLF)
            if comportamento in ("nunca", "ack", "reter"):
                continue
            if comportamento == "parcial":
                with open(destino, "wb") as f:
                    f.write(corpo[: max(1, len(corpo) // 2)].rstrip(b"\r\n"))
                continue
            if comportamento == "malformado":
                corpo = b"".join(l.replace("{seq}", seq).encode("cp1252") + CRLF
                                 for l in r.get("malformado", ["???"]))
            if comportamento == "outra_sequencia":
                destino = os.path.join(respostas, outra_sequencia(nome_resposta(nome)))
            atraso = float(r.get("atraso", 0)) if comportamento == "atraso" else 0.0
            escrita = r.get("escrita", "crlf")
            if escrita in ("some", "some_de_vez", "reescreve"):
                pausa = float(r.get("pausa", 0.5))
                instante = time.monotonic() + atraso
                metade = corpo[: max(1, len(corpo) // 2)]
                pendentes.append((instante, destino, metade, True))
                if escrita == "reescreve":
                    pendentes.append((instante + pausa, destino, corpo, True))
                    continue
                pendentes.append((instante + pausa, destino, None))
                if escrita == "some":
                    pendentes.append((instante + 2 * pausa, destino, corpo))
                continue
            pedacos = pedacos_como(escrita, corpo, r)
            if pedacos is not None:
                instante = time.monotonic() + atraso
                for n, (pedaco, pausa) in enumerate(pedacos):
                    pendentes.append((instante, destino, pedaco, n == 0))
                    instante += pausa
                continue
            if primeira is not None:
                pendentes.append((time.monotonic() + atraso, destino, primeira))
                atraso += float(r.get("pausa", 0.05))
            pendentes.append((time.monotonic() + atraso, destino, corpo))
        if dito != (tomados, len(pendentes)):
            dito = (tomados, len(pendentes))
            grava(estado, b"%d %d\n" % dito)
        agora = time.monotonic()
        if tamanhos:
            espera = PASSO
        else:
            espera = min([OCIOSO, fim - agora] + [p[0] - agora for p in pendentes])
        vigia.espera(espera)
    return 0


if __name__ == "__main__":
    sys.exit(main())
