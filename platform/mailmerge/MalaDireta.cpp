#include "platform/mailmerge/MalaDireta.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/zip/ZipEntradas.h"

namespace mailmerge {

namespace {

// A small XML tree that keeps every text node as it stands (whitespace-only runs included), names
// as written (prefix:local) and attributes in their order.
struct NoXml {
  enum Tipo { Elemento, Texto, Comentario, Instrucao };
  Tipo tipo = Elemento;
  QString nome;  // element name, or the instruction's target
  QList<QPair<QString, QString>> atributos;
  QString texto;
  std::vector<NoXml> filhos;

  QString atributo(const QString& n) const {
    for (const auto& a : atributos)
      if (a.first == n) return a.second;
    return {};
  }
  bool ehElemento(const char* n) const { return tipo == Elemento && nome == QLatin1String(n); }
};

bool leXmlMala(const QByteArray& dados, const QString& parte, NoXml& raiz, QString& erro) {
  QXmlStreamReader r(dados);
  r.setNamespaceProcessing(false);
  raiz = NoXml{};
  raiz.nome = QStringLiteral("#documento");
  std::vector<NoXml*> pilha{&raiz};
  while (!r.atEnd()) {
    r.readNext();
    NoXml* atual = pilha.back();
    switch (r.tokenType()) {
      case QXmlStreamReader::StartElement: {
        NoXml n;
        n.nome = r.qualifiedName().toString();
        for (const auto& d : r.namespaceDeclarations())
          n.atributos.append(
              {d.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + d.prefix().toString(),
               d.namespaceUri().toString()});
        for (const auto& a : r.attributes()) n.atributos.append({a.qualifiedName().toString(), a.value().toString()});
        atual->filhos.push_back(std::move(n));
        pilha.push_back(&atual->filhos.back());
        break;
      }
      case QXmlStreamReader::EndElement:
        pilha.pop_back();
        break;
      case QXmlStreamReader::Characters: {
        if (atual == &raiz) break;  // whitespace between the prolog and the root
        NoXml t;
        t.tipo = NoXml::Texto;
        t.texto = r.text().toString();
        atual->filhos.push_back(std::move(t));
        break;
      }
      case QXmlStreamReader::Comment: {
        NoXml c;
        c.tipo = NoXml::Comentario;
        c.texto = r.text().toString();
        atual->filhos.push_back(std::move(c));
        break;
      }
      case QXmlStreamReader::ProcessingInstruction: {
        NoXml p;
        p.tipo = NoXml::Instrucao;
        p.nome = r.processingInstructionTarget().toString();
        p.texto = r.processingInstructionData().toString();
        atual->filhos.push_back(std::move(p));
        break;
      }
      default:
        break;
    }
  }
  if (r.hasError()) {
    erro = QStringLiteral("O XML de ") + parte + QStringLiteral(" do modelo está malformado (linha ") +
           QString::number(r.lineNumber()) + QStringLiteral(", coluna ") + QString::number(r.columnNumber()) +
           QStringLiteral("): ") + r.errorString();
    return false;
  }
  const auto raizes =
      std::count_if(raiz.filhos.begin(), raiz.filhos.end(), [](const NoXml& n) { return n.tipo == NoXml::Elemento; });
  if (raizes != 1) {
    erro = QStringLiteral("O XML de ") + parte + QStringLiteral(" do modelo está malformado (sem elemento raiz).");
    return false;
  }
  return true;
}

void escreveNoMala(QXmlStreamWriter& w, const NoXml& n) {
  switch (n.tipo) {
    case NoXml::Elemento:
      w.writeStartElement(n.nome);
      for (const auto& a : n.atributos) w.writeAttribute(a.first, a.second);
      for (const NoXml& f : n.filhos) escreveNoMala(w, f);
      w.writeEndElement();
      break;
    case NoXml::Texto:
      w.writeCharacters(n.texto);
      break;
    case NoXml::Comentario:
      w.writeComment(n.texto);
      break;
    case NoXml::Instrucao:
      w.writeProcessingInstruction(n.nome, n.texto);
      break;
  }
}

QByteArray escreveXmlMala(const NoXml& raiz) {
  QByteArray saida;
  QXmlStreamWriter w(&saida);
  w.setAutoFormatting(false);
  w.writeStartDocument(QStringLiteral("1.0"), true);
  for (const NoXml& f : raiz.filhos) escreveNoMala(w, f);
  w.writeEndDocument();
  return saida;
}

NoXml* primeiroElementoMala(NoXml& n, const char* nome) {
  for (NoXml& f : n.filhos)
    if (f.ehElemento(nome)) return &f;
  return nullptr;
}

NoXml elementoMala(const QString& nome, QList<QPair<QString, QString>> atributos = {}) {
  NoXml n;
  n.nome = nome;
  n.atributos = std::move(atributos);
  return n;
}

NoXml textoMala(const QString& t) {
  NoXml n;
  n.tipo = NoXml::Texto;
  n.texto = t;
  return n;
}

// The records and the one being merged; a next-record field moves on.
class CursorMala {
 public:
  explicit CursorMala(const QList<Registro>& r, int i = 0) : registros_(r), atual_(i) {}
  QString valor(const QString& campo) const {
    if (atual_ < 0 || atual_ >= registros_.size()) return {};
    for (const auto& v : registros_[atual_])
      if (v.first.compare(campo, Qt::CaseInsensitive) == 0) return v.second;
    return {};
  }
  void proximo() { ++atual_; }
  int atual() const { return atual_; }

 private:
  const QList<Registro>& registros_;
  int atual_;
};

// ---- ODT
// -----------------------------------------------------------------------------------

void mesclaOdtNo(NoXml& n, CursorMala& c) {
  for (size_t i = 0; i < n.filhos.size();) {
    NoXml& f = n.filhos[i];
    if (f.ehElemento("text:database-display")) {
      n.filhos[i] = textoMala(c.valor(f.atributo(QStringLiteral("text:column-name"))));
      ++i;
    } else if (f.ehElemento("text:database-next")) {
      c.proximo();
      n.filhos.erase(n.filhos.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      if (f.tipo == NoXml::Elemento) mesclaOdtNo(f, c);
      ++i;
    }
  }
}

const QString kEstiloQuebraMala = QStringLiteral("VeskQuebraPagina");

bool mesclaOdt(NoXml& raiz, const QList<Registro>& registros, QString& erro) {
  NoXml* doc = primeiroElementoMala(raiz, "office:document-content");
  NoXml* corpo = doc ? primeiroElementoMala(*doc, "office:body") : nullptr;
  NoXml* texto = corpo ? primeiroElementoMala(*corpo, "office:text") : nullptr;
  if (!texto) {
    erro = QStringLiteral(
        "O modelo não é um documento de texto ODT (falta "
        "office:text em content.xml).");
    return false;
  }
  // The page-break paragraph style, among the automatic styles.
  NoXml* estilos = primeiroElementoMala(*doc, "office:automatic-styles");
  if (!estilos) {
    auto pos = std::find_if(doc->filhos.begin(), doc->filhos.end(),
                            [](const NoXml& n) { return n.ehElemento("office:body"); });
    estilos = &*doc->filhos.insert(pos, elementoMala(QStringLiteral("office:automatic-styles")));
    texto = primeiroElementoMala(*primeiroElementoMala(*doc, "office:body"), "office:text");
  }
  NoXml estilo =
      elementoMala(QStringLiteral("style:style"), {{QStringLiteral("style:name"), kEstiloQuebraMala},
                                                   {QStringLiteral("style:family"), QStringLiteral("paragraph")}});
  estilo.filhos.push_back(elementoMala(QStringLiteral("style:paragraph-properties"),
                                       {{QStringLiteral("fo:break-before"), QStringLiteral("page")}}));
  estilos->filhos.push_back(std::move(estilo));

  static const QStringList declaracoes = {QStringLiteral("office:forms"),
                                          QStringLiteral("text:tracked-changes"),
                                          QStringLiteral("text:variable-decls"),
                                          QStringLiteral("text:sequence-decls"),
                                          QStringLiteral("text:user-field-decls"),
                                          QStringLiteral("text:dde-connection-decls"),
                                          QStringLiteral("text:alphabetical-index-auto-mark-file"),
                                          QStringLiteral("table:calculation-settings"),
                                          QStringLiteral("table:content-validations"),
                                          QStringLiteral("table:label-ranges")};
  std::vector<NoXml> cabeca, modelo;
  for (NoXml& f : texto->filhos) {
    if (modelo.empty() && (f.tipo != NoXml::Elemento || declaracoes.contains(f.nome)))
      cabeca.push_back(std::move(f));
    else
      modelo.push_back(std::move(f));
  }
  texto->filhos = std::move(cabeca);
  CursorMala c(registros);
  for (bool primeira = true; c.atual() < registros.size(); c.proximo(), primeira = false) {
    if (!primeira)
      texto->filhos.push_back(
          elementoMala(QStringLiteral("text:p"), {{QStringLiteral("text:style-name"), kEstiloQuebraMala}}));
    NoXml copia;
    copia.filhos = modelo;
    mesclaOdtNo(copia, c);
    for (NoXml& f : copia.filhos) texto->filhos.push_back(std::move(f));
  }
  return true;
}

// ---- DOCX
// ----------------------------------------------------------------------------------

struct InstrucaoMala {
  enum Tipo { Outro, Campo, Proximo } tipo = Outro;
  QString campo;
};

InstrucaoMala leInstrucaoMala(const QString& texto) {
  InstrucaoMala i;
  const QString t = texto.trimmed();
  static const QRegularExpression reCampo(QStringLiteral(R"re(^MERGEFIELD\s+(?:"([^"]*)"|(\S+)))re"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression reProximo(QStringLiteral(R"(^NEXT(\s|$))"),
                                            QRegularExpression::CaseInsensitiveOption);
  const auto m = reCampo.match(t);
  if (m.hasMatch()) {
    i.tipo = InstrucaoMala::Campo;
    i.campo = m.captured(1).isNull() ? m.captured(2) : m.captured(1);
  } else if (reProximo.match(t).hasMatch()) {
    i.tipo = InstrucaoMala::Proximo;
  }
  return i;
}

// Makes `run` a run that shows `valor` with its own run properties.
void runComValorMala(NoXml& run, const QString& valor) {
  std::vector<NoXml> manter;
  for (NoXml& f : run.filhos)
    if (f.ehElemento("w:rPr")) manter.push_back(std::move(f));
  run.filhos = std::move(manter);
  const QStringList linhas = valor.split(QLatin1Char('\n'));
  for (int k = 0; k < linhas.size(); ++k) {
    if (k > 0) run.filhos.push_back(elementoMala(QStringLiteral("w:br")));
    NoXml t = elementoMala(QStringLiteral("w:t"), {{QStringLiteral("xml:space"), QStringLiteral("preserve")}});
    t.filhos.push_back(textoMala(linhas[k]));
    run.filhos.push_back(std::move(t));
  }
}

// Walks a DOCX part in document order, resolving merge fields as they complete (so a field after a
// NEXT takes the following record). Runs to drop are marked and removed afterwards.
class MesclaDocx {
 public:
  explicit MesclaDocx(CursorMala& c) : c_(c) {}

  void aplica(NoXml& raiz) {
    percorre(raiz);
    remove(raiz);
  }

 private:
  struct Campo {
    QString instrucao;
    std::vector<NoXml*> runs;
    NoXml* resultado = nullptr;  // the first run of the shown result
    bool separado = false;
  };

  static QString textoDe(const NoXml& n) {
    QString s;
    for (const NoXml& f : n.filhos) s += f.tipo == NoXml::Texto ? f.texto : textoDe(f);
    return s;
  }

  void percorre(NoXml& n) {
    for (NoXml& f : n.filhos) {
      if (f.tipo != NoXml::Elemento) continue;
      if (f.ehElemento("w:fldSimple") && profundidade_ == 0) {
        simples(f);
      } else if (f.ehElemento("w:r")) {
        run(f);
      } else {
        percorre(f);
      }
    }
  }

  void simples(NoXml& f) {
    const InstrucaoMala i = leInstrucaoMala(f.atributo(QStringLiteral("w:instr")));
    if (i.tipo == InstrucaoMala::Outro) {
      percorre(f);
      return;
    }
    if (i.tipo == InstrucaoMala::Proximo) {
      c_.proximo();
      remover_.push_back(&f);
      return;
    }
    NoXml novo = elementoMala(QStringLiteral("w:r"));
    if (NoXml* r = primeiroElementoMala(f, "w:r"))
      if (NoXml* p = primeiroElementoMala(*r, "w:rPr")) novo.filhos.push_back(*p);
    runComValorMala(novo, c_.valor(i.campo));
    f = std::move(novo);
  }

  void run(NoXml& r) {
    for (const NoXml& f : r.filhos) {
      if (!f.ehElemento("w:fldChar")) continue;
      const QString tipo = f.atributo(QStringLiteral("w:fldCharType"));
      if (tipo == QLatin1String("begin")) {
        if (++profundidade_ == 1) campo_ = Campo{};
      } else if (tipo == QLatin1String("separate")) {
        if (profundidade_ == 1) campo_.separado = true;
      } else if (tipo == QLatin1String("end")) {
        if (profundidade_ == 1) {
          campo_.runs.push_back(&r);
          fecha();
          profundidade_ = 0;
          return;
        }
        if (profundidade_ > 0) --profundidade_;
      }
    }
    if (profundidade_ == 0) return;
    campo_.runs.push_back(&r);
    if (profundidade_ != 1) return;
    if (!campo_.separado) {
      for (const NoXml& f : r.filhos)
        if (f.ehElemento("w:instrText")) campo_.instrucao += textoDe(f);
    } else if (!campo_.resultado && primeiroElementoMala(r, "w:t")) {
      campo_.resultado = &r;
    }
  }

  void fecha() {
    const InstrucaoMala i = leInstrucaoMala(campo_.instrucao);
    if (i.tipo == InstrucaoMala::Outro) return;
    NoXml* mostra = nullptr;
    if (i.tipo == InstrucaoMala::Campo) {
      mostra = campo_.resultado ? campo_.resultado : campo_.runs.front();
      runComValorMala(*mostra, c_.valor(i.campo));
    } else {
      c_.proximo();
    }
    for (NoXml* r : campo_.runs)
      if (r != mostra) remover_.push_back(r);
  }

  void remove(NoXml& n) {
    std::vector<NoXml> ficam;
    ficam.reserve(n.filhos.size());
    for (NoXml& f : n.filhos) {
      if (std::find(remover_.begin(), remover_.end(), &f) != remover_.end()) continue;
      ficam.push_back(std::move(f));
    }
    n.filhos = std::move(ficam);
    for (NoXml& f : n.filhos)
      if (f.tipo == NoXml::Elemento) remove(f);
  }

  CursorMala& c_;
  int profundidade_ = 0;
  Campo campo_;
  std::vector<const NoXml*> remover_;
};

bool mesclaDocx(NoXml& raiz, const QList<Registro>& registros, QString& erro) {
  NoXml* doc = primeiroElementoMala(raiz, "w:document");
  NoXml* corpo = doc ? primeiroElementoMala(*doc, "w:body") : nullptr;
  if (!corpo) {
    erro = QStringLiteral(
        "O modelo não é um documento DOCX (falta w:body em "
        "word/document.xml).");
    return false;
  }
  std::vector<NoXml> modelo;
  NoXml secao;
  bool temSecao = false;
  for (NoXml& f : corpo->filhos) {
    if (f.ehElemento("w:sectPr")) {
      secao = std::move(f);
      temSecao = true;
    } else {
      modelo.push_back(std::move(f));
    }
  }
  corpo->filhos.clear();
  CursorMala c(registros);
  for (bool primeira = true; c.atual() < registros.size(); c.proximo(), primeira = false) {
    if (!primeira) {
      NoXml p = elementoMala(QStringLiteral("w:p"));
      NoXml r = elementoMala(QStringLiteral("w:r"));
      r.filhos.push_back(elementoMala(QStringLiteral("w:br"), {{QStringLiteral("w:type"), QStringLiteral("page")}}));
      p.filhos.push_back(std::move(r));
      corpo->filhos.push_back(std::move(p));
    }
    NoXml copia;
    copia.filhos = modelo;
    MesclaDocx(c).aplica(copia);
    for (NoXml& f : copia.filhos) corpo->filhos.push_back(std::move(f));
  }
  if (temSecao) corpo->filhos.push_back(std::move(secao));
  return true;
}

bool ehCabecalhoDocxMala(const QString& nome) {
  static const QRegularExpression re(QStringLiteral(R"(^word/(header|footer)\d*\.xml$)"));
  return re.match(nome).hasMatch();
}

bool formatoDasEntradasMala(const QList<zip::Entrada>& entradas, const QString& modelo, Formato& formato,
                            QString& erro) {
  bool odt = false, docx = false;
  for (const zip::Entrada& e : entradas) {
    if (e.nome == QLatin1String("content.xml")) odt = true;
    if (e.nome == QLatin1String("word/document.xml")) docx = true;
  }
  if (odt == docx) {
    erro = QStringLiteral("O arquivo ") + modelo + QStringLiteral(" não é um modelo ODT nem DOCX.");
    return false;
  }
  formato = odt ? Formato::Odt : Formato::Docx;
  return true;
}

// ---- Find and replace
// ---------------------------------------------------------------------

bool ehParagrafoTroca(const NoXml& n, bool docx) {
  return docx ? n.ehElemento("w:p") : (n.ehElemento("text:p") || n.ehElemento("text:h"));
}

// The text pieces of one paragraph in document order (in DOCX only those of w:t, with their w:t);
// paragraphs nested in it (frames, text boxes) are gathered to be treated on their own.
struct PedacoTroca {
  NoXml* texto;
  NoXml* pai;
};

void coletaTroca(NoXml& n, bool docx, bool emTexto, std::vector<PedacoTroca>& pedacos,
                 std::vector<NoXml*>& aninhados) {
  for (NoXml& f : n.filhos) {
    if (f.tipo == NoXml::Texto) {
      if (!docx || emTexto) pedacos.push_back({&f, &n});
    } else if (f.tipo == NoXml::Elemento) {
      if (ehParagrafoTroca(f, docx))
        aninhados.push_back(&f);
      else if (!(docx && (f.ehElemento("w:instrText") || f.ehElemento("w:delText"))))
        coletaTroca(f, docx, emTexto || (docx && f.ehElemento("w:t")), pedacos, aninhados);
    }
  }
}

// Replaces [inicio, inicio + tamanho) of the pieces' joined text by `valor`: the value goes into
// the piece where the match starts, the rest of the match leaves the pieces that hold it.
void trocaTrecho(std::vector<PedacoTroca>& pedacos, qsizetype inicio, qsizetype tamanho, const QString& valor,
                 bool docx) {
  qsizetype pos = 0;
  size_t i = 0;
  for (; i < pedacos.size(); ++i) {
    const qsizetype n = pedacos[i].texto->texto.size();
    if (inicio < pos + n) break;
    pos += n;
  }
  bool primeiro = true;
  for (; i < pedacos.size() && tamanho > 0; ++i) {
    QString& t = pedacos[i].texto->texto;
    const qsizetype local = primeiro ? inicio - pos : 0;
    const qsizetype tira = std::min(tamanho, t.size() - local);
    t.replace(local, tira, primeiro ? valor : QString());
    tamanho -= tira;
    primeiro = false;
    if (docx && pedacos[i].pai->atributo(QStringLiteral("xml:space")).isEmpty())
      pedacos[i].pai->atributos.append({QStringLiteral("xml:space"), QStringLiteral("preserve")});
  }
}

void trocaParagrafo(NoXml& p, const QList<QPair<QString, QString>>& trocas, bool docx) {
  std::vector<PedacoTroca> pedacos;
  std::vector<NoXml*> aninhados;
  coletaTroca(p, docx, false, pedacos, aninhados);
  auto junta = [&] {
    QString s;
    for (const PedacoTroca& x : pedacos) s += x.texto->texto;
    return s;
  };
  for (const auto& [alvo, valor] : trocas) {
    if (alvo.isEmpty()) continue;
    QString s = junta();
    for (qsizetype de = 0, a; (a = s.indexOf(alvo, de, Qt::CaseInsensitive)) >= 0; de = a + valor.size()) {
      trocaTrecho(pedacos, a, alvo.size(), valor, docx);
      s = junta();
    }
  }
  for (NoXml* n : aninhados) trocaParagrafo(*n, trocas, docx);
}

void trocaNo(NoXml& n, const QList<QPair<QString, QString>>& trocas, bool docx) {
  for (NoXml& f : n.filhos) {
    if (f.tipo != NoXml::Elemento) continue;
    if (ehParagrafoTroca(f, docx))
      trocaParagrafo(f, trocas, docx);
    else
      trocaNo(f, trocas, docx);
  }
}

// The package's mimetype entry must come first and be stored (ODT).
void ordenaMimetypeMala(QList<zip::Entrada>& entradas) {
  auto it = std::find_if(entradas.begin(), entradas.end(),
                         [](const zip::Entrada& e) { return e.nome == QLatin1String("mimetype"); });
  if (it == entradas.end()) return;
  zip::Entrada m = *it;
  m.armazenada = true;
  entradas.erase(it);
  entradas.prepend(m);
}

}  // namespace

bool Substitui(const QString& modelo, const QList<QPair<QString, QString>>& trocas, const QString& saida,
               QString& erro) {
  erro.clear();
  QList<zip::Entrada> entradas;
  Formato formato;
  if (!zip::LeEntradas(modelo, entradas, erro) || !formatoDasEntradasMala(entradas, modelo, formato, erro))
    return false;
  const bool docx = formato == Formato::Docx;
  for (zip::Entrada& e : entradas) {
    const bool texto = docx ? (e.nome == QLatin1String("word/document.xml") || ehCabecalhoDocxMala(e.nome))
                            : (e.nome == QLatin1String("content.xml") || e.nome == QLatin1String("styles.xml"));
    if (!texto) continue;
    NoXml raiz;
    if (!leXmlMala(e.dados, e.nome, raiz, erro)) return false;
    trocaNo(raiz, trocas, docx);
    e.dados = escreveXmlMala(raiz);
  }
  if (!docx) ordenaMimetypeMala(entradas);
  return zip::GravaEntradas(saida, entradas, erro);
}

bool FormatoModelo(const QString& modelo, Formato& formato, QString& erro) {
  QList<zip::Entrada> entradas;
  return zip::LeEntradas(modelo, entradas, erro) && formatoDasEntradasMala(entradas, modelo, formato, erro);
}

bool Mescla(const QString& modelo, const QList<Registro>& registros, const QString& saida, QString& erro) {
  erro.clear();
  QList<zip::Entrada> entradas;
  Formato formato;
  if (!zip::LeEntradas(modelo, entradas, erro) || !formatoDasEntradasMala(entradas, modelo, formato, erro))
    return false;
  if (registros.isEmpty()) {
    erro =
        QStringLiteral("Não há registros para mesclar no modelo ") + QFileInfo(modelo).fileName() + QStringLiteral(".");
    return false;
  }
  for (zip::Entrada& e : entradas) {
    const bool corpo =
        formato == Formato::Odt ? e.nome == QLatin1String("content.xml") : e.nome == QLatin1String("word/document.xml");
    const bool cabecalho = formato == Formato::Docx && ehCabecalhoDocxMala(e.nome);
    if (!corpo && !cabecalho) continue;
    NoXml raiz;
    if (!leXmlMala(e.dados, e.nome, raiz, erro)) return false;
    if (corpo) {
      if (!(formato == Formato::Odt ? mesclaOdt(raiz, registros, erro) : mesclaDocx(raiz, registros, erro)))
        return false;
    } else {
      CursorMala c(registros);
      MesclaDocx(c).aplica(raiz);
    }
    e.dados = escreveXmlMala(raiz);
  }
  if (formato == Formato::Odt) ordenaMimetypeMala(entradas);
  return zip::GravaEntradas(saida, entradas, erro);
}

namespace {

const QString kPrefixoPasta = QStringLiteral("vesk-documentos-");

std::unique_ptr<QTemporaryDir>& pastaDocumentos() {
  static std::unique_ptr<QTemporaryDir> pasta;  // its destructor removes it at the latest
  return pasta;
}

// The folders of processes that no longer run (their number is gone from /proc).
void apagaPastasOrfas(const QString& raiz) {
  static const QRegularExpression nome(QStringLiteral("^") + QRegularExpression::escape(kPrefixoPasta) +
                                       QStringLiteral("(\\d+)-"));
  const QString eu = QString::number(QCoreApplication::applicationPid());
  for (const QFileInfo& f : QDir(raiz).entryInfoList({kPrefixoPasta + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
    const auto m = nome.match(f.fileName());
    if (!m.hasMatch() || m.captured(1) == eu || !QFileInfo::exists(QStringLiteral("/proc/1")) ||
        QFileInfo::exists(QStringLiteral("/proc/") + m.captured(1)) || !f.isWritable())
      continue;
    QDir(f.absoluteFilePath()).removeRecursively();
  }
}

}  // namespace

QString PastaDocumentos() {
  std::unique_ptr<QTemporaryDir>& pasta = pastaDocumentos();
  if (!pasta || !pasta->isValid() || !QFileInfo(pasta->path()).isDir()) {
    const QString raiz = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QDir().mkpath(raiz);
    apagaPastasOrfas(raiz);
    pasta = std::make_unique<QTemporaryDir>(
        QDir(raiz).filePath(kPrefixoPasta + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX")));
    static bool registrada = false;
    if (!registrada && QCoreApplication::instance()) {
      qAddPostRoutine(&ApagaDocumentos);
      registrada = true;
    }
  }
  return pasta->isValid() ? pasta->path() : QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

void ApagaDocumentos() { pastaDocumentos().reset(); }

QString CaminhoTemporario(const QString& prefixo, const QDateTime& agora, const QString& extensao) {
  static QAtomicInt conta;
  const QString pasta = PastaDocumentos();
  return QDir(pasta).filePath(QStringLiteral("%1-%2-%3-%4%5")
                                  .arg(prefixo, agora.toString(QStringLiteral("yyyyMMddHHmmss")))
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(conta.fetchAndAddRelaxed(1) + 1)
                                  .arg(extensao));
}

}  // namespace mailmerge
