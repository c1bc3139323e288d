#include "db/lib/Amostra.h"

#include "common/Sessao.h"
#include "common/parametros/Catalogo.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Settings.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>

namespace Amostra {

namespace {

int conta(db::Connection& cn, const QString& sql, const QVariantList& p = {}) {
  db::Recordset rs;
  rs.Open(sql, cn, db::Mode::Static, p);
  return rs.value(0).toInt();
}

// Copies every file of a resource folder into a folder; a file already there is the
// installation's own and stays.
void copiaSemSobrepor(const QString& origem, const QString& destino) {
  const QDir de(origem);
  QDir().mkpath(destino);
  for (const QString& nome : de.entryList(QDir::Files)) {
    const QString alvo = QDir(destino).filePath(nome);
    if (QFile::exists(alvo)) continue;
    QFile::copy(de.filePath(nome), alvo);
    QFile::setPermissions(alvo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
  }
}

// A text file as the update tools write it (Windows-1252, CR LF), when it is missing.
void gravaTextoSemSobrepor(const QString& caminho, const QStringList& linhas) {
  if (QFile::exists(caminho)) return;
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write(vb::toCp1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// The sample logo of the report header (3.5 x 1.5, as the header's picture): a green cross
// on a light panel, drawn without fonts so that it needs no display.
void gravaLogoSemSobrepor(const QString& caminho) {
  if (QFile::exists(caminho)) return;
  QImage logo(280, 120, QImage::Format_RGB32);
  logo.fill(Qt::white);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fundo(0, 0, 280, 0);
  fundo.setColorAt(0, QColor(225, 242, 230));
  fundo.setColorAt(1, Qt::white);
  p.setPen(Qt::NoPen);
  p.setBrush(fundo);
  p.drawRoundedRect(QRectF(4, 4, 272, 112), 14, 14);
  p.setBrush(QColor(0, 140, 70));
  p.drawRoundedRect(QRectF(48, 16, 28, 88), 5, 5);
  p.drawRoundedRect(QRectF(18, 46, 88, 28), 5, 5);
  p.setBrush(QColor(0, 90, 160));
  for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(128, 30 + i * 24, 130 - i * 30, 12), 6, 6);
  p.end();
  logo.save(caminho, "BMP");
}

// What the change history opens: Atualiza.dat where parameter 0/"47" points by default (the
// parent of the program folder), whose fourth line names the folder of Alteracao.txt; a
// sample Alteracao.txt; and the logo of the report header. A file already there stays.
void preparaHistorico(const QString& raiz) {
  const QString pasta = QDir(raiz).filePath(QStringLiteral("atualizacoes"));
  QDir().mkpath(pasta);
  gravaTextoSemSobrepor(QDir(raiz).filePath(QStringLiteral("Atualiza.dat")),
                        {QStringLiteral("Vesk"), QStringLiteral("3.2.00"), QStringLiteral("31/03/2025"),
                         QDir::toNativeSeparators(pasta), QStringLiteral("fim")});
  QFile amostra(QStringLiteral(":/db/sample/historico/Alteracao.txt"));
  if (amostra.open(QIODevice::ReadOnly))
    gravaTextoSemSobrepor(QDir(pasta).filePath(QStringLiteral("Alteracao.txt")),
                          QString::fromUtf8(amostra.readAll()).split(u'\n', Qt::SkipEmptyParts));
  gravaLogoSemSobrepor(QDir(raiz).filePath(QStringLiteral("logorel.bmp")));
}

// The laboratory programme's client folder beside the program folder: its request and reply
// folders, an operator table with one operator of each kind (fixed columns), and the two
// module files whose presence the exchange tests, so that the simulator can stand in for it.
void preparaTrnCentre(const QString& raiz) {
  const QDir pasta(QDir(raiz).filePath(QStringLiteral("TRNCENTR")));
  for (const char* sub : {"Req", "Resp"}) QDir().mkpath(pasta.filePath(QString::fromLatin1(sub)));
  // The popular-pharmacy client's folder, where it and the program exchange their files.
  QDir().mkpath(QDir(raiz).filePath(QStringLiteral("FPopular")));
  auto coluna = [](QString l, int c, const QString& t) { return l.leftJustified(c - 1, QLatin1Char(' ')) + t; };
  QString trn = coluna(QStringLiteral("TRNCENTR            TRNCENTR"), 29, QStringLiteral("N    CEP"));
  trn = coluna(trn, 54, QStringLiteral("N    CPF"));
  QString adm = coluna(QStringLiteral("PROGRAMA SAUDE      ADM_TS25"), 29, QStringLiteral("A    UF/CRM"));
  adm = coluna(adm, 54, QStringLiteral("N    CPF"));
  adm = coluna(adm, 79, QStringLiteral("A    UF/CRM"));
  QString est = coluna(QStringLiteral("VIDA MAIS           TRNCENTR"), 54, QStringLiteral("N    Numero do Estab."));
  gravaTextoSemSobrepor(pasta.filePath(QStringLiteral("TCTB_OPR.TXT")), {trn, adm, est});
  for (const char* modulo : {"TC16_PIN.DLL", "TC32_PIN.DLL"}) gravaTextoSemSobrepor(pasta.filePath(QString::fromLatin1(modulo)), {});
}

}  // namespace

void ProtegeSegredo(const QString& arquivo) {
  if (!QFile::exists(arquivo)) return;
  if (!QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    throw vb::Error(vb::ErrPermissionDenied, QStringLiteral("Não foi possível restringir o acesso a ") + arquivo);
}

namespace {

// A folder (not a link) and the files in it made the owner's alone; with `subpastas`, the
// folders in it as well, one level down.
void protegePasta(const QString& caminho, bool subpastas = false) {
  const QFileInfo info(caminho);
  if (!info.isDir() || info.isSymLink()) return;
  if (!QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
    throw vb::Error(vb::ErrPermissionDenied, QStringLiteral("Não foi possível restringir o acesso a ") + caminho);
  for (const QFileInfo& f : QDir(caminho).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden |
                                                        QDir::System)) {
    if (f.isSymLink()) continue;
    if (f.isDir()) {
      if (subpastas) protegePasta(f.filePath());
    } else {
      ProtegeSegredo(f.filePath());
    }
  }
}

}  // namespace

void ProtegeArquivosPrivados(const QString& raiz) {
  const QDir pasta(raiz);
  for (const QString& log : pasta.entryList({QStringLiteral("erros*.log"), QStringLiteral("venda*.log")}, QDir::Files))
    ProtegeSegredo(pasta.filePath(log));
  // The update server's FTP user and password.
  ProtegeSegredo(pasta.filePath(QStringLiteral("bin/CONNECT.DAT")));
  // The authorisers' exchange folders: requests and replies name customers, cards and amounts.
  protegePasta(pasta.filePath(QStringLiteral("TRNCENTR")), true);
  protegePasta(pasta.filePath(QStringLiteral("FPopular")), true);
  protegePasta(settings::settingsFolder());
}

void ProtegeArquivosBanco(const db::Connection& cn) {
  if (cn.engine() != db::Engine::SQLite) return;
  const QString banco = cn.database().databaseName();
  if (banco.isEmpty() || banco == QLatin1String(":memory:")) return;
  for (const char* sufixo : {"", "-journal", "-wal", "-shm"}) {
    const QString f = banco + QLatin1String(sufixo);
    if (QFile::exists(f)) QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

QString PreparaRaiz(const QString& raiz, const QString& conexao) {
  QDir().mkpath(raiz);
  QDir().mkpath(QDir(raiz).filePath(QStringLiteral("bin")));
  const QString ini = QDir(raiz).filePath("vesk.ini");
  const QString texto = conexao.isEmpty() ? QStringLiteral("Provider=SQLite;Data Source=vesk.db") : conexao;
  if (!QFile::exists(ini)) {
    // It holds the connection text, password included: the owner's alone from the start
    // (rewrites keep the mode).
    QFile vazio(ini);
    if (!vazio.open(QIODevice::WriteOnly)) throw vb::Error(vb::ErrPermissionDenied, QStringLiteral("Não foi possível criar ") + ini);
    vazio.close();
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString banco = texto.contains("PostgreSQL", Qt::CaseInsensitive) ? "PostgreSQL" : "SQLite";
    settings::IniFile::write(ini, "Conexao", "Banco", banco);
    settings::IniFile::write(ini, "Conexao", banco, texto);
    settings::IniFile::write(ini, "Conexao", "Owner", "veskdm");
    settings::IniFile::write(ini, "Conexao", "Nome", QHostInfo::localHostName());
  }
  const QString inst = QDir(raiz).filePath("instalacao.ini");
  if (!QFile::exists(inst)) QFile::copy(":/db/sample/instalacao.ini", inst);
  // Both may hold secrets (the database password, the cipher key, password hashes): the
  // owner's alone each time the installer runs, whatever mode an earlier copy left them in.
  for (const QString& f : {ini, inst}) ProtegeSegredo(f);
  // The default print layouts, in the folder the layout parameters name ("../dados" from
  // the program folder); a layout already there is the installation's own and stays.
  copiaSemSobrepor(QStringLiteral(":/db/sample/layouts"), QDir(raiz).filePath("dados"));
  // The query windows' column layouts, in the layouts folder beside the program folder.
  copiaSemSobrepor(QStringLiteral(":/db/sample/grades"), QDir(raiz).filePath("layouts"));
  // The commission receipt letters' template and the mailing's letter and label sheet (parameters
  // 0/"40", 0/"35" and 0/"36" name them from the program folder).
  copiaSemSobrepor(QStringLiteral(":/db/sample/cartas"), QDir(raiz).filePath("cartas"));
  preparaHistorico(raiz);
  preparaTrnCentre(raiz);
  ProtegeArquivosPrivados(raiz);
  return settings::IniFile::read(ini, "Conexao", settings::IniFile::read(ini, "Conexao", "Banco"));
}

QStringList CopiaProgramas(const QString& origem, const QString& raiz) {
  const QString bin = QDir(raiz).filePath(QStringLiteral("bin"));
  QDir().mkpath(bin);
  if (QFileInfo(origem).canonicalFilePath() == QFileInfo(bin).canonicalFilePath()) return {};
  QStringList copiados;
  for (const QString& nome : {QStringLiteral("VeskVendas"), QStringLiteral("VeskCadastros")}) {
    const QString de = QDir(origem).filePath(nome);
    if (!QFileInfo(de).isExecutable()) continue;
    const QString para = QDir(bin).filePath(nome);
    QFile::remove(para);
    if (!QFile::copy(de, para))
      throw vb::Error(vb::ErrPermissionDenied, QStringLiteral("Não foi possível copiar %1 para %2.").arg(de, bin));
    copiados << para;
  }
  return copiados;
}

namespace {

vb::Currency reais(qint64 centavos) { return vb::Currency::fromRaw(centavos * 100); }

// Adds the rows when the company has none of the table's: a register the installation
// already filled stays as it is.
bool vazia(db::Connection& cn, const QString& tabela, bool porEmpresa = true) {
  return porEmpresa ? conta(cn, "select count(*) from " + tabela + " where emp_codigo = ?", {1}) == 0
                    : conta(cn, "select count(*) from " + tabela) == 0;
}

// Price tables, products with their details and prices in both establishments, customers,
// sellers, payment conditions with their terms, a card terminal, the payment species.
void carregaCadastros(db::Connection& cn) {
  const QDateTime agora = QDateTime::currentDateTime();
  if (vazia(cn, "tab_precos"))
    for (const auto& [tab, descr] : {std::pair{1, "VAREJO"}, std::pair{2, "CONVÊNIOS"}})
      cn.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado, dat_alteracao) "
                 "values (?, ?, ?, ?, ?)",
                 {1, tab, QString::fromUtf8(descr), QStringLiteral("N"), agora});
  if (vazia(cn, "departamentos"))
    for (const auto& [dep, descr] : {std::pair{1, "MEDICAMENTOS"}, std::pair{2, "PERFUMARIA E HIGIENE"}})
      cn.Execute("insert into departamentos (emp_codigo, dep_codigo, dep_descr, dep_desabilitado) values (?, ?, ?, ?)",
                 {1, dep, QString::fromUtf8(descr), QStringLiteral("N")});
  if (vazia(cn, "especies", false))
    for (const auto& [esp, descr, cheque] :
         {std::tuple{1, "DINHEIRO", "N"}, std::tuple{2, "CHEQUE", "S"}, std::tuple{3, "CARTÃO", "N"}})
      cn.Execute("insert into especies (esp_codigo, esp_descr, esp_descricao, esp_cheque, esp_desabilitado, dat_alteracao) "
                 "values (?, ?, ?, ?, ?, ?)",
                 {esp, QString::fromUtf8(descr), QString::fromUtf8(descr), QString::fromLatin1(cheque), QStringLiteral("N"), agora});

  struct Produto {
    const char* codigo;
    const char* descr;
    const char* abrev;
    const char* tipo;  // "P" product, "S" service
    int dep;
    qint64 custo, varejo, convenio;  // centavos
    int estoque1, estoque2;
  };
  const Produto produtos[] = {
      {"1001", "DIPIRONA SÓDICA 500MG 10 COMPRIMIDOS", "DIPIRONA 500", "P", 1, 250, 590, 531, 40, 15},
      {"1002", "PARACETAMOL 750MG 20 COMPRIMIDOS", "PARACETAMOL 750", "P", 1, 380, 890, 801, 30, 10},
      {"1003", "PROTETOR SOLAR FPS 30 120ML", "PROTETOR FPS30", "P", 2, 2150, 4590, 4590, 8, 4},
      {"1004", "ESCOVA DENTAL MACIA", "ESCOVA MACIA", "P", 2, 310, 790, 790, 25, 12},
      {"9001", "APLICAÇÃO DE INJETÁVEL", "APLIC INJETAVEL", "S", 1, 0, 1000, 1000, 0, 0},
  };
  if (conta(cn, "select count(*) from produtos") == 0) {
    for (const Produto& p : produtos) {
      cn.Execute("insert into produtos (prod_codigo, prod_descr, prod_abrev, prod_unidade, prod_tipo, prod_uso_continuo, "
                 "prod_controlado, prod_qtde_emb, dat_alteracao) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {QString::fromLatin1(p.codigo), QString::fromUtf8(p.descr), QString::fromUtf8(p.abrev),
                  QStringLiteral("UN"), QString::fromLatin1(p.tipo), QStringLiteral("N"), QStringLiteral("N"), 1, agora});
      for (int est : {1, 2}) {
        const int estoque = est == 1 ? p.estoque1 : p.estoque2;
        const qint64 margem = p.custo ? (p.varejo - p.custo) * 100 / p.custo : 0;  // whole percent
        cn.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_estatual, "
                   "prod_estini, prod_estmin, prod_estmax, prod_cusme, prod_cusini, prod_ultcusme, prod_margem, "
                   "prod_situacao, prod_bloq_compra, prod_ecf, dat_alteracao) "
                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {1, est, QString::fromLatin1(p.codigo), p.dep, estoque, estoque, 2, estoque * 3, reais(p.custo),
                    reais(p.custo), reais(p.custo), vb::Currency(margem), QStringLiteral("A"), QStringLiteral("N"),
                    // The fiscal printer's totaliser: medicines under tax substitution, the rest at 18%.
                    QString::fromLatin1(*p.tipo == 'S' ? "S06" : p.dep == 1 ? "FF" : "T01"), agora});
        for (int tab : {1, 2})
          cn.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto, "
                     "dat_alteracao) values (?, ?, ?, ?, ?, ?, ?)",
                     {1, est, QString::fromLatin1(p.codigo), tab, reais(tab == 1 ? p.varejo : p.convenio), vb::Currency(0),
                      agora});
      }
    }
  }

  // Two customers and the card administrator that the terminal names.
  const QString administradora = QStringLiteral("11.222.333/0001-81");
  if (conta(cn, "select count(*) from clifor") == 0) {
    struct Parte {
      QString docto;
      int tipo, status;
      const char *nome, *ender, *bairro;
      int cep;
      const char* fone;
    };
    const Parte partes[] = {
        {QStringLiteral("529.982.247-25"), 0, 4, "MARIA APARECIDA DA SILVA", "RUA DAS FLORES, 120", "CENTRO", 13010001,
         "(19) 3232-1010"},
        {QStringLiteral("111.444.777-35"), 0, 4, "JOSÉ CARLOS PEREIRA", "AV. BRASIL, 455", "JARDIM AMÉRICA", 13020002,
         "(19) 3232-2020"},
        {administradora, 1, 2, "ADMINISTRADORA DE CARTÕES MODELO LTDA.", "AV. PAULISTA, 1000", "BELA VISTA", 1310100,
         "(11) 3000-3000"},
    };
    for (const Parte& c : partes) {
      // The delivery address is the main one (the sale's nature follows its state).
      const QString cidade = c.tipo == 1 ? QStringLiteral("SÃO PAULO") : QStringLiteral("CAMPINAS");
      cn.Execute("insert into clifor (cf_docto, cf_tipo_docto, cf_status, cf_nome, cf_apelido, cf_ender, cf_bairro, cf_cep, "
                 "cf_cidade, cf_uf, cf_enderent, cf_bairroent, cf_cepent, cf_cidadeent, cf_ufent, cf_pais, cf_fone, "
                 "cf_datacad, cf_limite, cf_desabilitado, dat_alteracao) "
                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {c.docto, c.tipo, c.status, QString::fromUtf8(c.nome), QString::fromUtf8(c.nome).section(' ', 0, 0),
                  QString::fromUtf8(c.ender), QString::fromUtf8(c.bairro), c.cep, cidade, QStringLiteral("SP"),
                  QString::fromUtf8(c.ender), QString::fromUtf8(c.bairro), c.cep, cidade, QStringLiteral("SP"),
                  QStringLiteral("BRASIL"), QString::fromLatin1(c.fone), agora.date(), reais(c.tipo == 1 ? 0 : 50000),
                  QStringLiteral("N"), agora});
    }
  }
  if (vazia(cn, "colaboradores"))
    for (const auto& [col, nome, apelido] :
         {std::tuple{1, "ANA PAULA SOUZA", "ANA"}, std::tuple{2, "CARLOS EDUARDO LIMA", "CARLOS"}})
      cn.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_apelido, col_status, col_desabilitado, "
                 "col_comissao, dat_alteracao) values (?, ?, ?, ?, ?, ?, ?, ?)",
                 {1, col, QString::fromUtf8(nome), QString::fromLatin1(apelido), QStringLiteral("V"), QStringLiteral("N"),
                  vb::Currency(2), agora});
  if (vazia(cn, "pos"))
    cn.Execute("insert into pos (emp_codigo, est_codigo, pos_numero, cf_docto, pos_descricao, pos_abrev, pos_ultdocto, "
               "pos_conta_vencida, pos_desabilitado, dat_alteracao) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {1, 1, 1, administradora, QStringLiteral("CARTÃO MODELO"), QStringLiteral("CARTAO"), 0, QStringLiteral("N"),
                QStringLiteral("N"), agora});
  // An agreement company without a card terminal, for the slip sale's company field (its
  // discount and, for its staff, the closing and due days of the plan).
  if (vazia(cn, "conveniadas", false))
    cn.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_web, con_fechamento, con_vencimento, "
               "con_desconto, con_desabilitado) values (?, ?, ?, ?, ?, ?, ?, ?)",
               {10, QStringLiteral("EMPRESA CONVENIADA MODELO"), 0, 0, 20, 10, 5, QStringLiteral("N")});
  // A private-kind agreement company ("4") and a customer of it, for the list of customers by
  // agreement company.
  if (conta(cn, "select count(*) from conveniadas where con_codigo = 20") == 0)
    cn.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_web, con_fechamento, con_vencimento, "
               "con_desconto, con_desabilitado) values (?, ?, ?, ?, ?, ?, ?, ?)",
               {20, QStringLiteral("METALÚRGICA MODELO LTDA."), 0, QStringLiteral("4"), 25, 5, 0, QStringLiteral("N")});
  if (conta(cn, "select count(*) from clifor where cf_docto = '321.654.987-91'") == 0)
    cn.Execute("insert into clifor (cf_docto, cf_tipo_docto, cf_status, cf_nome, cf_apelido, cf_ender, cf_bairro, cf_cep, "
               "cf_cidade, cf_uf, cf_enderent, cf_bairroent, cf_cepent, cf_cidadeent, cf_ufent, cf_pais, cf_fone, "
               "cf_datacad, cf_limite, cf_desabilitado, con_codigo, dat_alteracao) "
               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {QStringLiteral("321.654.987-91"), 0, 4, QStringLiteral("ANTÔNIO FERREIRA LIMA"), QStringLiteral("ANTÔNIO"),
                QStringLiteral("RUA DOS IPÊS, 78"), QStringLiteral("VILA SANTANA"), 13270010, QStringLiteral("VALINHOS"),
                QStringLiteral("SP"), QStringLiteral("RUA DOS IPÊS, 78"), QStringLiteral("VILA SANTANA"), 13270010,
                QStringLiteral("VALINHOS"), QStringLiteral("SP"), QStringLiteral("BRASIL"), QStringLiteral("(19) 3871-3030"),
                agora.date(), reais(30000), QStringLiteral("N"), 20, agora});
  // Customer groups, each party in one, for the lists by group and the mailings.
  if (vazia(cn, "grupo", false))
    for (const auto& [grupo, descricao] : {std::pair{1, "CLIENTES VAREJO"}, std::pair{2, "EMPRESAS PARCEIRAS"}})
      cn.Execute("insert into grupo (gru_codigo, gru_descr, gru_descricao, gru_desabilitado, dat_alteracao) "
                 "values (?, ?, ?, ?, ?)",
                 {grupo, QString::fromUtf8(descricao), QString::fromUtf8(descricao), QStringLiteral("N"), agora});
  cn.Execute("update clifor set gru_codigo = case when cf_tipo_docto = 1 then 2 else 1 end where gru_codigo is null and "
             "cf_docto in (?, ?, ?, ?)",
             {QStringLiteral("529.982.247-25"), QStringLiteral("111.444.777-35"), QStringLiteral("321.654.987-91"),
              administradora});
  // The purchase price of each product's detail is its cost.
  cn.Execute("update produtos_detalhe set prod_precompra = prod_cusme where emp_codigo = 1 and prod_precompra is null");
  // Commissioned products: the sun protector and the toothbrush pay their sellers a share.
  for (const auto& [produto, comissao] : {std::pair{"1003", 5}, std::pair{"1004", 3}})
    cn.Execute("update produtos_detalhe set prod_comissao = ? where emp_codigo = 1 and prod_codigo = ? and "
               "prod_comissao is null",
               {vb::Currency(comissao), QString::fromLatin1(produto)});
  // Each customer's billing data in the first establishment: the salesperson that serves it
  // (the list by city prints it).
  for (const auto& [docto, vendedor] : {std::pair{"529.982.247-25", 1}, std::pair{"111.444.777-35", 2},
                                        std::pair{"321.654.987-91", 1}})
    if (conta(cn, "select count(*) from clifor_fat where cf_docto = ? and emp_codigo = 1 and est_codigo = 1",
              {QString::fromLatin1(docto)}) == 0)
      cn.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, col_codigo, dat_alteracao) values (?, ?, ?, ?, ?)",
                 {QString::fromLatin1(docto), 1, 1, vendedor, agora});
  // An open order slip (number 1: its code is also a customer code) and an open service
  // order with a part and a labour entry, for the counter sale's loads.
  if (vazia(cn, "comanda", false))
    for (const auto& [prod, unit, qtde] : {std::tuple{"1001", 590, 2}, std::tuple{"9001", 1000, 1}})
      cn.Execute("insert into comanda (emp_codigo, est_codigo, com_numero, com_seq, com_status, com_nome, vend_codigo, "
                 "tab_codigo, prod_codigo, com_unit, com_qtde, com_total, com_data) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {1, 1, 1, 1, QStringLiteral("A"), QStringLiteral("BALCÃO 1"), 1, 1, QString::fromLatin1(prod),
                  vb::Currency::fromRaw(qint64(unit) * 100), qtde, vb::Currency::fromRaw(qint64(unit) * 100 * qtde), agora});
  // The slip screen takes the slip's customer from the slip itself.
  cn.Execute("update comanda set cf_docto = ? where emp_codigo = 1 and est_codigo = 1 and com_numero = 1 and "
             "cf_docto is null",
             {QStringLiteral("111.444.777-35")});
  if (vazia(cn, "ordservico_itens", false)) {
    if (conta(cn, "select count(*) from ordservico where emp_codigo = 1 and est_codigo = 1 and os_numero = 1") == 0)
      cn.Execute("insert into ordservico (emp_codigo, est_codigo, os_numero, os_compl, cf_docto, os_cliente, os_endereco, "
                 "os_cidade, os_uf, os_status, col_codigo, tab_codigo, os_abertura) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {1, 1, 1, QStringLiteral("A"), QStringLiteral("111.444.777-35"), QStringLiteral("JOSÉ CARLOS PEREIRA"),
                  QStringLiteral("AV. BRASIL, 455"), QStringLiteral("CAMPINAS"), QStringLiteral("SP"), QStringLiteral("A"), 1, 1,
                  agora});
    cn.Execute("insert into ordservico_itens (emp_codigo, est_codigo, os_numero, os_compl, os_item, prod_codigo, os_descricao, "
               "os_qtde, os_subtotal) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {1, 1, 1, QStringLiteral("A"), 1, QStringLiteral("1002"), QStringLiteral("PARACETAMOL 750MG"), 1, vb::Currency::fromRaw(89000)});
    cn.Execute("insert into ordservico_apontamento (emp_codigo, est_codigo, os_numero, os_compl, os_equipto, col_codigo, "
               "prod_codigo, os_desc_prod, os_horas) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {1, 1, 1, QStringLiteral("A"), 1, 1, QStringLiteral("9001"), QStringLiteral("APLICAÇÃO"), 30});
  }
  // What a counter sale chooses from: natures of operation (complement "1", as the default
  // natures of the in-state and out-of-state parameters name them), the state's taxes of
  // each product, a delivery fee, the cash-desk operation of sales, the kinds of return, a
  // driver and a vehicle.
  if (vazia(cn, "nat_operacao"))
    for (const auto& [cod, descr, tipo, fatura] : {std::tuple{"5102", "VENDA DE MERCADORIA", 1, 1},
                                                   std::tuple{"6102", "VENDA FORA DO ESTADO", 1, 1},
                                                   std::tuple{"5949", "REMESSA SEM FATURAMENTO", 1, 0},
                                                   std::tuple{"1202", "DEVOLUÇÃO DE VENDA", 0, 1}})
      // The sales natures count in the sales reports (no_relatorios).
      cn.Execute("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_fatura, no_estoque, "
                 "no_relatorios, no_desabilitado, dat_alteracao) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {1, QString::fromLatin1(cod), QStringLiteral("1"), QString::fromUtf8(descr), tipo, fatura, 1,
                  tipo == 1 && fatura == 1 ? 1 : 0, QStringLiteral("N"), agora});
  if (vazia(cn, "impostos"))
    for (const Produto& p : produtos)
      for (int est : {1, 2})
        if (*p.tipo == 'P') cn.Execute("insert into impostos (emp_codigo, est_codigo, prod_codigo, imp_clasfiscal, imp_uf, imp_icms, "
                   "imp_redicms, imp_sittrib, imp_aipi, imp_vipi) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {1, est, QString::fromLatin1(p.codigo), QStringLiteral("30049099"), QStringLiteral("SP"),
                    vb::Currency(p.dep == 1 ? 18 : 25), vb::Currency(0), QStringLiteral("000"), vb::Currency(0),
                    vb::Currency(0)});
  if (vazia(cn, "taxas"))
    cn.Execute("insert into taxas (emp_codigo, est_codigo, tax_codigo, tax_descricao, tax_aliquota, tax_tipo, "
               "tax_desabilitado) values (?, ?, ?, ?, ?, ?, ?)",
               {1, 1, 1, QStringLiteral("TAXA DE ENTREGA"), vb::Currency(5), QStringLiteral("T"), QStringLiteral("N")});
  if (vazia(cn, "operacoes_dc", false))
    for (const auto& [num, descr, classe] :
         {std::tuple{1, "VENDA NO BALCÃO", 1}, std::tuple{2, "SANGRIA", 0}})
      cn.Execute("insert into operacoes_dc (odc_num, odc_tipo, odc_descr, odc_descricao, odc_classe, odc_desabilitado, "
                 "dat_alteracao) values (?, ?, ?, ?, ?, ?, ?)",
                 {num, QStringLiteral("C"), QString::fromUtf8(descr), QString::fromUtf8(descr), classe,
                  QStringLiteral("N"), agora});
  if (vazia(cn, "tipo_manutencao", false))
    for (const auto& [man, descr] : {std::pair{1, "TROCA"}, std::pair{2, "PRODUTO AVARIADO"}})
      cn.Execute("insert into tipo_manutencao (man_codigo, man_descr, man_descricao, man_desabilitado, dat_alteracao) "
                 "values (?, ?, ?, ?, ?)",
                 {man, QString::fromUtf8(descr), QString::fromUtf8(descr), QStringLiteral("N"), agora});
  if (vazia(cn, "motoristas"))
    cn.Execute("insert into motoristas (emp_codigo, mot_codigo, mot_nome, mot_desabilitado) values (?, ?, ?, ?)",
               {1, 1, QStringLiteral("JOÃO BATISTA ENTREGAS"), QStringLiteral("N")});
  if (vazia(cn, "veiculos"))
    cn.Execute("insert into veiculos (emp_codigo, veic_codigo, veic_placa, veic_marca, veic_modelo, veic_desabilitado) "
               "values (?, ?, ?, ?, ?, ?)",
               {1, 1, QStringLiteral("ABC1D23"), QStringLiteral("HONDA"), QStringLiteral("CG 160"), QStringLiteral("N")});
  // Cash received at the desk ("000000002") and 30/60 days on credit ("000000001"), in two
  // equal terms.
  if (vazia(cn, "cond_pagto")) {
    struct Condicao {
      int num;
      const char* descr;
      QList<std::pair<int, int>> prazos;  // days, percent
    };
    const Condicao condicoes[] = {{1, "À VISTA", {{0, 100}}}, {2, "30/60 DIAS", {{30, 50}, {60, 50}}}};
    for (const Condicao& c : condicoes) {
      cn.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_apartir, "
                 "cpr_carencia, cpr_vencto, cpr_desabilitado, cpr_dia_mes, cpr_taxa, cpr_pos, cpr_perm_parc, dat_alteracao) "
                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {1, c.num, QString::fromUtf8(c.descr), QStringLiteral("+"), vb::Currency(0), QStringLiteral("P"),
                  QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("D"), vb::Currency(0), 0,
                  QStringLiteral("S"), agora});
      for (int i = 0; i < c.prazos.size(); ++i)
        cn.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_perc, cpr_condicao) "
                   "values (?, ?, ?, ?, ?, ?)",
                   {1, c.num, i + 1, c.prazos[i].first, vb::Currency(c.prazos[i].second),
                    QString::fromLatin1(c.prazos[i].first == 0 ? "000000002" : "000000001")});
    }
  }
}

// Deliveries of the company in every status, with their history, the couriers and the last
// run number, so the delivery desk has work before any order-slip sale: two pending (a run can
// be started), one in transit on run 1 with its instalment still to collect, one finished, one
// cancelled. Their orders are of today and sold to a registered customer.
void carregaEntregas(db::Connection& cn) {
  const QDateTime agora = QDateTime::currentDateTime();
  const QDate hoje = agora.date();
  if (conta(cn, "select count(*) from colaboradores where emp_codigo = 1 and col_status = 'T'") == 0)
    for (const auto& [col, nome] : {std::pair{11, "MARCOS MOTOBOY"}, std::pair{12, "RITA ENTREGAS"}})
      cn.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_apelido, col_status, col_desabilitado, "
                 "dat_alteracao) values (?, ?, ?, ?, ?, ?, ?)",
                 {1, col, QString::fromUtf8(nome), QString::fromUtf8(nome).section(' ', 0, 0), QStringLiteral("T"),
                  QStringLiteral("N"), agora});
  if (conta(cn, "select count(*) from parametros where par_tabela = 6 and par_posicao = '23'") == 0)
    cn.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, ?, ?)",
               {6, QStringLiteral("23"), QStringLiteral("GERAL"), QStringLiteral("1")});
  if (!vazia(cn, "entregas")) return;
  struct Entrega {
    int pedido;
    int status;
    const char* ender;
    const char* bairro;
    qint64 cep;
    qint64 troco;  // centavos
    QList<std::pair<int, const char*>> historico;  // status, remark (nullptr: none)
  };
  const Entrega entregas[] = {
      {9001, 0, "RUA DAS FLORES, 120", "CENTRO", 13010001, 0, {{0, nullptr}}},
      {9002, 0, "AV. BRASIL, 455", "JARDIM AMÉRICA", 1310100, 1250, {{0, nullptr}, {1, "ENTREGA COLOCADA EM TRÂNSITO"},
                                                                      {0, "CLIENTE AUSENTE"}}},
      {9003, 1, "RUA SETE DE SETEMBRO, 80", "CAMBUÍ", 13025000, 2000, {{0, nullptr}, {1, "ENTREGA COLOCADA EM TRÂNSITO"}}},
      {9004, 2, "RUA BARÃO DE JAGUARA, 900", "CENTRO", 13015002, 0,
       {{0, nullptr}, {1, "ENTREGA COLOCADA EM TRÂNSITO"}, {2, "ENTREGA FINALIZADA"}}},
      {9005, 9, "RUA IRMÃ SERAFINA, 10", "BOSQUE", 13026000, 0, {{0, nullptr}, {9, "DESISTIU DA COMPRA"}}},
  };
  const QString cliente = QStringLiteral("111.444.777-35");
  for (const Entrega& e : entregas) {
    const QString compl_ = QStringLiteral("E");
    const vb::Currency total = reais(3000);
    if (conta(cn, "select count(*) from pedidos where emp_codigo = 1 and est_codigo = 1 and ped_numero = ? and "
                  "ped_compl = ?",
              {e.pedido, compl_}) == 0)
      cn.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_total, "
                 "col_codigo, cpr_num, tab_codigo, ped_data, ped_status, login_id, ped_tipo, ped_hora_venda, rec_docto) "
                 "values (1, 1, ?, ?, ?, ?, ?, 1, 1, 1, ?, 2, 'supervisor', 'S', ?, ?)",
                 {e.pedido, compl_, cliente, hoje, total, hoje, agora,
                  QStringLiteral("%1/E").arg(e.pedido, 6, 10, QChar('0'))});
    cn.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
               "item_qtde, item_vlunit, item_total) values (1, 1, ?, ?, 1, '1001', 2, ?, ?)",
               {e.pedido, compl_, reais(1500), total});
    cn.Execute("insert into pedidos_parcelas (emp_codigo, est_codigo, ped_numero, ped_compl, parc_numero, parc_vencto, "
               "parc_valor, parc_condicao) values (1, 1, ?, ?, 1, ?, ?, ?)",
               {e.pedido, compl_, hoje, total, QString::fromLatin1(e.status == 2 ? "000000002" : "000000004")});
    const bool transito = e.status == 1 || e.status == 2;
    cn.Execute("insert into entregas (emp_codigo, est_codigo, ped_numero, ped_compl, col_codigo, ent_romaneio, ent_status, "
               "ent_data, ent_ender, ent_bairro, ent_cep, ent_cidade, ent_uf, ent_fone, ent_formapagto, ent_vr_troco, "
               "ent_num_ent, ent_observacao) values (1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, null, ?, ?, ?)",
               {e.pedido, compl_, transito ? QVariant(11) : QVariant(), transito ? QVariant(1) : QVariant(), e.status,
                hoje, QString::fromUtf8(e.ender), QString::fromUtf8(e.bairro), QString::number(e.cep),
                QStringLiteral("CAMPINAS"), QStringLiteral("SP"), QStringLiteral("(19) 3232-1000"), reais(e.troco),
                transito ? QVariant(QStringLiteral("0")) : QVariant(), QStringLiteral("TOCAR O INTERFONE")});
    for (int i = 0; i < e.historico.size(); ++i)
      cn.Execute("insert into entregas_status (emp_codigo, est_codigo, ped_numero, ped_compl, ent_st_sequencia, "
                 "ent_st_status, ent_st_datahora, ent_st_usuario, ent_st_observacao) values (1, 1, ?, ?, ?, ?, ?, ?, ?)",
                 {e.pedido, compl_, i + 1, e.historico[i].first, agora.addSecs(60 * (i - 10)), QStringLiteral("supervisor"),
                  e.historico[i].second ? QVariant(QString::fromUtf8(e.historico[i].second)) : QVariant()});
  }
}


// For the order window: a kit whose components are two of the products (the counter sale's
// stock posting and the order's entry line expand it), a walk-in quote and an order of a
// registered customer on 30/60 days with its two instalments, both of today.
// The government pharmacy programme and the controlled-medicine records: physicians, two
// programme medicines (one controlled, with its health-ministry registration), the programme's
// parameters (on, its CNPJ, the login and password rows 2/1 and 2/2, the record window on) and
// a few rows of each code list of the national register.
void carregaFarmaciaPopular(db::Connection& cn) {
  const QDateTime agora = QDateTime::currentDateTime();
  if (conta(cn, "select count(*) from medicos where med_crm in ('123456', '654321')") == 0) {
    const int base = conta(cn, "select coalesce(max(med_codigo), 0) from medicos");
    int n = base;
    for (const auto& [crm, nome, cidade, uf] : {std::tuple{"123456", "ANA PAULA FERREIRA", "CAMPINAS", "SP"},
                                                std::tuple{"654321", "RICARDO MENDES", "CAMPINAS", "SP"},
                                                std::tuple{"123456", "JOAO BATISTA ROCHA", "BELO HORIZONTE", "MG"}})
      cn.Execute("insert into medicos (med_codigo, med_nome, med_crm, med_cidade, med_uf, med_desabilitado) values (?, ?, ?, ?, ?, 'N')",
                 {++n, QString::fromUtf8(nome), QString::fromLatin1(crm), QString::fromUtf8(cidade), QString::fromLatin1(uf)});
  }
  struct Programa {
    const char *codigo, *descr, *registro, *controlado;
    qint64 varejo;
  };
  const Programa programa[] = {{"7896004700014", "LOSARTANA POTÁSSICA 50MG 30 COMPRIMIDOS", "1004300520011", "N", 1290},
                               {"7896714200131", "CLONAZEPAM 2MG 30 COMPRIMIDOS", "1234500990017", "S", 1850}};
  for (const Programa& p : programa) {
    if (conta(cn, "select count(*) from produtos where prod_codigo = ?", {QString::fromLatin1(p.codigo)}) > 0) continue;
    cn.Execute("insert into produtos (prod_codigo, prod_descr, prod_abrev, prod_unidade, prod_tipo, prod_uso_continuo, "
               "prod_controlado, prod_registro_ms, prod_qtde_emb, dat_alteracao) values (?, ?, ?, ?, 'P', 'N', ?, ?, 1, ?)",
               {QString::fromLatin1(p.codigo), QString::fromUtf8(p.descr), QString::fromUtf8(p.descr).left(20), QStringLiteral("UN"),
                QString::fromLatin1(p.controlado), QString::fromLatin1(p.registro), agora});
    for (int est : {1, 2}) {
      cn.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_estatual, prod_estini, "
                 "prod_situacao, prod_bloq_compra, prod_ecf, dat_alteracao) values (1, ?, ?, 1, 20, 20, 'A', 'N', 'FF', ?)",
                 {est, QString::fromLatin1(p.codigo), agora});
      for (int tab : {1, 2})
        cn.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto, dat_alteracao) "
                   "values (1, ?, ?, ?, ?, ?, ?)",
                   {est, QString::fromLatin1(p.codigo), tab, reais(p.varejo), vb::Currency(0), agora});
    }
  }
  for (const auto& [tabela, posicao, valor] : {std::tuple{6, "128", "S"}, std::tuple{6, "129", "12345678000195"},
                                                std::tuple{6, "127", "S"}, std::tuple{6, "88", "T"}, std::tuple{2, "1", "1234567890"},
                                                std::tuple{2, "2", "senha01"}, std::tuple{11, "01", "01/01/2026"},
                                                std::tuple{0, "40", "../cartas/CartaComissao.odt"},
                                                std::tuple{0, "35", "../cartas/CartaMalaDireta.odt"},
                                                std::tuple{0, "36", "../cartas/EtiquetasMalaDireta.odt"}})
    if (conta(cn, "select count(*) from parametros where par_tabela = ? and par_posicao = ?", {tabela, QString::fromLatin1(posicao)}) == 0)
      cn.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, ?, ?)",
                 {tabela, QString::fromLatin1(posicao), QStringLiteral("GERAL"), QString::fromLatin1(valor)});
  if (conta(cn, "select count(*) from sngpc_tabelas") == 0) {
    struct Item {
      int tipo;
      const char *codigo, *descr;
    };
    const Item itens[] = {
        {1, "1", "RECEITA DE CONTROLE ESPECIAL EM 2 VIAS"}, {1, "2", "NOTIFICAÇÃO DE RECEITA B"},
        {2, "1", "HUMANO"}, {2, "2", "VETERINÁRIO"},
        {4, "CRM", "CONSELHO REGIONAL DE MEDICINA"}, {4, "CRO", "CONSELHO REGIONAL DE ODONTOLOGIA"},
        {5, "MG", "MINAS GERAIS"}, {5, "RJ", "RIO DE JANEIRO"}, {5, "SP", "SÃO PAULO"},
        {9, "1", "CARTEIRA DE IDENTIDADE"}, {9, "2", "CARTEIRA NACIONAL DE HABILITAÇÃO"},
        {10, "SSP", "SECRETARIA DE SEGURANÇA PÚBLICA"}, {10, "DETRAN", "DEPARTAMENTO DE TRÂNSITO"},
    };
    int seq = 0;
    for (const Item& i : itens)
      cn.Execute("insert into sngpc_tabelas (tab_seq, tab_tipo, tab_codigo, tab_descricao) values (?, ?, ?, ?)",
                 {++seq, i.tipo, QString::fromLatin1(i.codigo), QString::fromUtf8(i.descr)});
  }
}

// The laboratory programme's medicines (barcodes the programme's card covers), each with its
// detail and prices, and the establishment's number at the programme's operator (6/107).
void carregaTrnCentre(db::Connection& cn) {
  const QDateTime agora = QDateTime::currentDateTime();
  struct Medicamento {
    const char *codigo, *descr;
    qint64 varejo;
  };
  const Medicamento medicamentos[] = {{"7896261010016", "VALSARTANA 160MG 28 COMPRIMIDOS", 12990},
                                      {"7896261010023", "ALISQUIRENO 150MG 30 COMPRIMIDOS", 15450}};
  for (const Medicamento& m : medicamentos) {
    if (conta(cn, "select count(*) from produtos where prod_codigo = ?", {QString::fromLatin1(m.codigo)}) > 0) continue;
    cn.Execute("insert into produtos (prod_codigo, prod_descr, prod_abrev, prod_unidade, prod_tipo, prod_uso_continuo, "
               "prod_qtde_emb, dat_alteracao) values (?, ?, ?, ?, 'P', 'S', 1, ?)",
               {QString::fromLatin1(m.codigo), QString::fromUtf8(m.descr), QString::fromUtf8(m.descr).left(20),
                QStringLiteral("UN"), agora});
    for (int est : {1, 2}) {
      cn.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_estatual, prod_estini, "
                 "prod_situacao, prod_bloq_compra, prod_ecf, dat_alteracao) values (1, ?, ?, 1, 15, 15, 'A', 'N', 'FF', ?)",
                 {est, QString::fromLatin1(m.codigo), agora});
      for (int tab : {1, 2})
        cn.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto, dat_alteracao) "
                   "values (1, ?, ?, ?, ?, ?, ?)",
                   {est, QString::fromLatin1(m.codigo), tab, reais(m.varejo), vb::Currency(0), agora});
    }
  }
  if (conta(cn, "select count(*) from parametros where par_tabela = 6 and par_posicao = '107'") == 0)
    cn.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '107', 'GERAL', '123')");
  // The programme's requests carry the establishment's CNPJ.
  for (const auto& [est, cnpj] : {std::pair{1, "11.222.333/0001-81"}, std::pair{2, "11.222.333/0002-62"}})
    cn.Execute("update estabelecimentos set est_cgc = ? where emp_codigo = 1 and est_codigo = ? and "
               "(est_cgc is null or est_cgc = '')",
               {QString::fromLatin1(cnpj), est});
}

void carregaPedidos(db::Connection& cn) {
  const QDateTime agora = QDateTime::currentDateTime();
  const QDate hoje = agora.date();
  const QString kit = QStringLiteral("5001");
  if (conta(cn, "select count(*) from produtos where prod_codigo = ?", {kit}) == 0 &&
      conta(cn, "select count(*) from produtos where prod_codigo in ('1003', '1004')") == 2) {
    cn.Execute("insert into produtos (prod_codigo, prod_descr, prod_abrev, prod_unidade, prod_tipo, prod_tp_comp, "
               "prod_uso_continuo, prod_controlado, prod_qtde_emb, dat_alteracao) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {kit, QStringLiteral("KIT VERÃO (PROTETOR + 2 ESCOVAS)"), QStringLiteral("KIT VERAO"), QStringLiteral("KT"),
                QStringLiteral("P"), QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("N"), 1, agora});
    for (int est : {1, 2}) {
      cn.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_estatual, "
                 "prod_situacao, prod_bloq_compra, prod_ecf, dat_alteracao) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {1, est, kit, 2, 0, QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("T01"), agora});
      for (int tab : {1, 2})
        cn.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto, "
                   "dat_alteracao) values (?, ?, ?, ?, ?, ?, ?)",
                   {1, est, kit, tab, reais(5490), vb::Currency(0), agora});
    }
    for (const auto& [componente, qtde] : {std::pair{"1003", 1}, std::pair{"1004", 2}})
      cn.Execute("insert into produtos_compostos (prod_codigo, pc_codigo, pc_qtde) values (?, ?, ?)",
                 {kit, QString::fromLatin1(componente), vb::Currency(qtde)});
  }
  struct Pedido {
    int numero, status;
    const char* docto;
    const char* nome;
    QVariant cpr;
    QList<std::tuple<const char*, const char*, int, qint64>> itens;  // code, description, quantity, unit centavos
  };
  const Pedido pedidos[] = {
      {101, 0, "999.999.999-99", "CLIENTE DE BALCÃO", QVariant(),
       {{"1001", "DIPIRONA SÓDICA 500MG 10 COMPRIMIDOS", 2, 590}, {"1004", "ESCOVA DENTAL MACIA", 1, 790}}},
      {102, 1, "529.982.247-25", "MARIA APARECIDA DA SILVA", QVariant(2),
       {{"1002", "PARACETAMOL 750MG 20 COMPRIMIDOS", 3, 890}, {"1003", "PROTETOR SOLAR FPS 30 120ML", 1, 4590}}},
  };
  const QString compl_ = QStringLiteral("1");
  for (const Pedido& p : pedidos) {
    if (conta(cn, "select count(*) from pedidos where emp_codigo = 1 and est_codigo = 1 and ped_numero = ? and "
                  "ped_compl = ?",
              {p.numero, compl_}) > 0)
      continue;
    qint64 centavos = 0;
    for (const auto& [cod, descr, qtde, unit] : p.itens) centavos += unit * qtde;
    const vb::Currency total = reais(centavos);
    cn.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_cliente, ped_data, "
               "ped_subtotal, ped_difer, ped_total, col_codigo, cpr_num, tab_codigo, ped_status, ped_natoper, ped_nocomp, "
               "ped_tipo, ped_formapagto, login_id, dat_alteracao) "
               "values (1, 1, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 1, ?, '5102', '1', 'S', 0, 'supervisor', ?)",
               {p.numero, compl_, QString::fromLatin1(p.docto), QString::fromUtf8(p.nome), hoje, total, vb::Currency(0),
                total, p.cpr, p.status, hoje});
    int item = 0;
    for (const auto& [cod, descr, qtde, unit] : p.itens) {
      const vb::Currency valor = reais(unit * qtde);
      cn.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                 "item_descr, item_unidade, item_qtde, item_vlunit, item_subtotal, item_difer, item_total, item_peso, "
                 "item_bruto, col_codigo, prod_tipo) values (1, 1, ?, ?, ?, ?, ?, 'un', ?, ?, ?, 0, ?, 0, 0, 1, 'P')",
                 {p.numero, compl_, ++item, QString::fromLatin1(cod), QString::fromUtf8(descr), qtde, reais(unit), valor,
                  valor});
    }
    if (p.status == 1) {
      const vb::Currency metade = reais(centavos / 2);
      for (int parc : {1, 2})
        cn.Execute("insert into pedidos_parcelas (emp_codigo, est_codigo, ped_numero, ped_compl, parc_numero, parc_vencto, "
                   "parc_valor) values (1, 1, ?, ?, ?, ?, ?)",
                   {p.numero, compl_, parc, hoje.addDays(30 * parc), parc == 1 ? metade : total - metade});
    }
  }
  // The open quote also stands for slip number 2 on the slip screen.
  cn.Execute("update pedidos set ped_auxiliar = 2 where emp_codigo = 1 and est_codigo = 1 and ped_numero = 101 and "
             "ped_compl = ? and ped_auxiliar is null",
             {compl_});
}

// For the adjustment and cancelled-invoice reports: a returned line of today on sale 102
// and a cancelled invoice copied from it.
void carregaManutencoes(db::Connection& cn) {
  const QDate hoje = QDate::currentDate();
  const QString compl_ = QStringLiteral("1");
  if (conta(cn, "select count(*) from pedidos where emp_codigo = 1 and est_codigo = 1 and ped_numero = 102 and "
                "ped_compl = ?",
            {compl_}) == 0)
    return;
  if (vazia(cn, "pedidos_manut")) {
    cn.Execute("insert into pedidos_manut (emp_codigo, est_codigo, ped_numero, ped_compl, man_data, man_historico, "
               "login_id, man_codigo, man_valor) values (1, 1, 102, ?, ?, ?, 'supervisor', 2, ?)",
               {compl_, hoje, QStringLiteral("CAIXA AMASSADA"), reais(890)});
    cn.Execute("insert into pedidos_manut_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
               "man_qtde, man_peso, man_valunit, man_total, col_codigo) values (1, 1, 102, ?, 1, '1002', 1, 0, ?, ?, '1')",
               {compl_, reais(890), reais(890)});
  }
  if (vazia(cn, "nf_canceladas"))
    cn.Execute("insert into nf_canceladas (emp_codigo, est_codigo, ped_numero, ped_compl, nfc_numero, nfc_serie, nfc_motivo, "
               "login_id, ped_emissao, ped_data, ped_total, cf_docto, col_codigo, cpr_num, ped_natoper, ped_nocomp) "
               "select emp_codigo, est_codigo, ped_numero, ped_compl, 1234, '1', ?, 'supervisor', ?, ped_data, ped_total, "
               "cf_docto, col_codigo, cpr_num, ped_natoper, ped_nocomp from pedidos where emp_codigo = 1 and "
               "est_codigo = 1 and ped_numero = 102 and ped_compl = ?",
               {QStringLiteral("NOTA EMITIDA COM ERRO"), hoje, compl_});
}

// For the consignment window: two open consignments of one customer with the same number
// (complements "A" and "B"), one of them with a returned line, and a closed one.
void carregaConsignacoes(db::Connection& cn) {
  if (!vazia(cn, "consig_item") || conta(cn, "select count(*) from produtos where prod_codigo in ('1001', '1002', "
                                             "'1003', '1004')") < 4)
    return;
  const QDateTime agora = QDateTime::currentDateTime();
  const QString cliente = QStringLiteral("529.982.247-25");
  const struct {
    int numero;
    const char* compl_;
    const char* status;
    int dias;  // before today
  } consignacoes[] = {{301, "A", "A", 12}, {301, "B", "A", 5}, {290, "A", "F", 40}};
  for (const auto& c : consignacoes)
    cn.Execute("insert into consignacao (emp_codigo, est_codigo, con_numero, con_compl, cf_docto, con_status, con_data, "
               "col_codigo, login_id, dat_alteracao) values (1, 1, ?, ?, ?, ?, ?, 1, 'supervisor', ?)",
               {c.numero, QString::fromLatin1(c.compl_), cliente, QString::fromLatin1(c.status),
                agora.date().addDays(-c.dias), agora});
  const struct {
    int numero;
    const char* compl_;
    int item;
    const char* produto;
    int qtde;
    qint64 unitario;  // centavos
    bool devolvido;
  } itens[] = {{301, "A", 1, "1001", 3, 590, false}, {301, "A", 2, "1004", 2, 790, false},
               {301, "B", 1, "1003", 1, 4590, false}, {301, "B", 2, "1002", 2, 890, true},
               {290, "A", 1, "1001", 1, 590, false}};
  for (const auto& i : itens)
    cn.Execute("insert into consig_item (emp_codigo, est_codigo, con_numero, con_compl, con_item, prod_codigo, con_qtde, "
               "con_vlunit, con_itemdev, con_vendido, con_devolucao) values (1, 1, ?, ?, ?, ?, ?, ?, ?, 0, ?)",
               {i.numero, QString::fromLatin1(i.compl_), i.item, QString::fromLatin1(i.produto), i.qtde, reais(i.unitario),
                i.devolvido ? -1 : 0, i.devolvido ? QVariant(agora.date()) : QVariant()});
}

// For the miscellaneous invoice window: invoice 1 of series "1" with one line, and the
// series' last number, which the window's next proposal reads (the kit "KIT VERÃO" and the
// driver and vehicle above are chosen on a new one).
// For the ABC curves: a nature counted in the reports and, on it, sales of last month and of
// this month to the registered customers under both sellers (one without seller), with their
// items, so that each curve has head and branch lines and a previous period to compare.
void carregaCurvaAbc(db::Connection& cn) {
  if (conta(cn, "select count(*) from pedidos where emp_codigo = 1 and est_codigo = 1 and ped_compl = 'ABC'") > 0 ||
      conta(cn, "select count(*) from clifor where cf_docto in ('529.982.247-25', '111.444.777-35', "
                "'11.222.333/0001-81')") < 3 ||
      conta(cn, "select count(*) from produtos where prod_codigo in ('1001', '1004')") < 2)
    return;
  if (conta(cn, "select count(*) from nat_operacao where emp_codigo = 1 and no_codigo = '5102' and no_comp = '2'") == 0)
    cn.Execute("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_fatura, no_estoque, "
               "no_relatorios, no_desabilitado) values (1, '5102', '2', ?, 1, 1, 1, 1, 'N')",
               {QStringLiteral("VENDA NO BALCÃO")});
  const QDate hoje = QDate::currentDate();
  const QDate mesAtual(hoje.year(), hoje.month(), 1), mesAnterior = mesAtual.addMonths(-1);
  struct VendaAbc {
    int mes;  // 0 this month, -1 last month
    int dia;
    const char* cliente;
    int vendedor;  // 0: none
    const char* produto;
    int qtde;
    qint64 centavos;  // the line's unit price
  };
  const VendaAbc vendas[] = {
      {0, 1, "11.222.333/0001-81", 1, "1001", 30, 590},  {0, 2, "11.222.333/0001-81", 1, "1004", 10, 790},
      {0, 1, "529.982.247-25", 1, "1001", 20, 590},      {0, 1, "529.982.247-25", 2, "1004", 5, 790},
      {0, 2, "111.444.777-35", 2, "1001", 15, 590},      {0, 3, "111.444.777-35", 0, "1004", 3, 790},
      {-1, 5, "11.222.333/0001-81", 1, "1001", 20, 590}, {-1, 9, "529.982.247-25", 1, "1004", 30, 790},
      {-1, 12, "111.444.777-35", 2, "1001", 10, 590},    {-1, 20, "529.982.247-25", 2, "1001", 2, 590},
  };
  int numero = 9700;
  for (const VendaAbc& v : vendas) {
    const QDate base = v.mes == 0 ? mesAtual : mesAnterior;
    const QDate dia = std::min(base.addDays(v.dia - 1), v.mes == 0 ? hoje : mesAtual.addDays(-1));
    const vb::Currency total = reais(v.centavos * v.qtde);
    ++numero;
    cn.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_data, "
               "ped_total, col_codigo, cpr_num, tab_codigo, ped_status, login_id, ped_tipo, ped_natoper, ped_nocomp) "
               "values (1, 1, ?, 'ABC', ?, ?, ?, ?, ?, 1, 1, 2, 'supervisor', 'S', '5102', '2')",
               {numero, QString::fromLatin1(v.cliente), QDateTime(dia, QTime(0, 0)), QDateTime(dia, QTime(0, 0)), total,
                v.vendedor ? QVariant(v.vendedor) : QVariant(QMetaType(QMetaType::Int))});
    cn.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
               "item_qtde, item_peso, item_vlunit, item_total) values (1, 1, ?, 'ABC', 1, ?, ?, 0, ?, ?)",
               {numero, QString::fromLatin1(v.produto), v.qtde, reais(v.centavos), total});
  }
}

// An invoiced counter sale of today by `login`, paid in cash at the desk, as the posting module
// writes it (order, line, stock out with its movement, drawer movement with its species,
// financial movement): the sale the cancellation window lists to cancel or reopen.
void carregaVendaFaturada(db::Connection& cn, const QString& login) {
  const int numero = 9101;
  const QString compl_ = QStringLiteral("C"), produto = QStringLiteral("1001");
  if (conta(cn, "select count(*) from pedidos where emp_codigo = 1 and est_codigo = 1 and ped_numero = ? and ped_compl = ?",
            {numero, compl_}) > 0 ||
      conta(cn, "select count(*) from produtos_detalhe where emp_codigo = 1 and est_codigo = 1 and prod_codigo = ?",
            {produto}) == 0 ||
      conta(cn, "select count(*) from clifor where cf_docto = '111.444.777-35'") == 0)
    return;
  const QDateTime agora = QDateTime::currentDateTime();
  const QDate hoje = agora.date();
  const int seq = conta(cn, "select coalesce(max(movto_seq), 0) from mov_finan where emp_codigo = 1 and login_id = ? "
                            "and movto_data = ?",
                        {login, hoje.startOfDay()}) + 1;
  const int indice = conta(cn, "select coalesce(max(est_indice), 0) from mov_estoque where emp_codigo = 1 and est_codigo = 1") + 1;
  const vb::Currency unitario = reais(590), total = reais(1180);
  vb::Currency custo;
  {
    QSqlQuery q = cn.Run("select prod_cusme from produtos_detalhe where emp_codigo = 1 and est_codigo = 1 and prod_codigo = ?",
                         {produto});
    if (q.next() && !q.isNull(0)) custo = vb::Currency(cn.fromDb(q.value(0), false).toDouble());
  }
  cn.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_cliente, ped_emissao, "
             "ped_total, ped_subtotal, ped_difer, col_codigo, cpr_num, tab_codigo, ped_data, ped_status, login_id, ped_tipo, "
             "ped_hora_venda, ped_nf, ped_serienf, ped_natoper, movto_seq, ped_obs) "
             "values (1, 1, ?, ?, '111.444.777-35', 'CLIENTE DA NOTA', ?, ?, ?, 0, 1, 1, 1, ?, 2, ?, 'S', ?, ?, '1', '5102', ?, "
             "'VENDA DE AMOSTRA')",
             {numero, compl_, hoje.startOfDay(), total, total, hoje.startOfDay(), login, agora, numero, seq});
  cn.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, item_qtde, "
             "item_vlunit, item_subtotal, item_difer, item_total, item_unidade, item_descr, prod_tipo, prod_cusme, est_indice) "
             "values (1, 1, ?, ?, 1, ?, 2, ?, ?, 0, ?, 'CX', 'DIPIRONA SÓDICA 500MG 10 COMPRIMIDOS', 'P', ?, ?)",
             {numero, compl_, produto, unitario, total, total, custo, indice});
  cn.Execute("insert into pedidos_parcelas (emp_codigo, est_codigo, ped_numero, ped_compl, parc_numero, parc_vencto, "
             "parc_valor, parc_condicao) values (1, 1, ?, ?, 1, ?, ?, '000000002')",
             {numero, compl_, hoje.startOfDay(), total});
  cn.Execute("update produtos_detalhe set prod_estatual = coalesce(prod_estatual, 0) - 2 "
             "where emp_codigo = 1 and est_codigo = 1 and prod_codigo = ?",
             {produto});
  cn.Execute("insert into mov_estoque (emp_codigo, est_codigo, est_indice, prod_codigo, ent_qtde, ent_valor, sai_qtde, "
             "sai_valor, ope_codigo, dat_movto, pc_codigo, cc_codigo, dat_alteracao) values (1, 1, ?, ?, 0, 0, 2, ?, 'V', ?, "
             "0, 0, ?)",
             {indice, produto, custo * 2, hoje.startOfDay(), hoje.startOfDay()});
  cn.Execute("insert into mov_finan (emp_codigo, movto_data, login_id, movto_seq, movto_tipo, dat_alteracao) "
             "values (1, ?, ?, ?, 1, ?)",
             {hoje.startOfDay(), login, seq, hoje.startOfDay()});
  const QDateTime carimbo(hoje, agora.time().addMSecs(-agora.time().msec()));
  cn.Execute("insert into mov_caixa (emp_codigo, login_id, cx_data, odc_classe, cx_valor, movto_seq, dat_alteracao) "
             "values (1, ?, ?, '+', ?, ?, ?)",
             {login, carimbo, total, seq, hoje.startOfDay()});
  cn.Execute("insert into mov_caixa_esp (emp_codigo, cx_data, login_id, esp_codigo, esp_valor) values (1, ?, ?, 1, ?)",
             {carimbo, login, total});
  // A delivery route of the list's filters.
  if (conta(cn, "select count(*) from rotas where emp_codigo = 1 and rot_codigo = 1") == 0)
    cn.Execute("insert into rotas (emp_codigo, rot_codigo, rot_descricao, rot_desabilitado) values (1, 1, 'CENTRO', 'N')");
}

// For the commission on amounts received: the invoiced sale 9101/"C" at 2,5 % for seller 1,
// its receivable paid today, 5,00 of it by a cheque of the seller good for ten days ahead.
void carregaRecebimentos(db::Connection& cn, const QString& login) {
  if (!vazia(cn, "receber_movto") ||
      conta(cn, "select count(*) from pedidos where emp_codigo = 1 and est_codigo = 1 and ped_numero = 9101 and "
                "ped_compl = 'C'") == 0)
    return;
  const QDate hoje = QDate::currentDate();
  const QString docto = QStringLiteral("009101/C"), cliente = QStringLiteral("111.444.777-35");
  const int seq = 900;
  cn.Execute("update pedidos_itens set col_codigo = 1, item_comissao = 2.5 where emp_codigo = 1 and est_codigo = 1 and "
             "ped_numero = 9101 and ped_compl = 'C' and item_comissao is null");
  cn.Execute("insert into receber (emp_codigo, rec_docto, cf_docto, est_codigo, ped_numero, ped_compl, login_id, rec_data) "
             "values (1, ?, ?, 1, 9101, 'C', ?, ?)",
             {docto, cliente, login, hoje.startOfDay()});
  cn.Execute("insert into receber_detalhe (emp_codigo, rec_docto, rd_parcela, rd_vencto, rd_valor, rd_saldo, rd_status) "
             "values (1, ?, 1, ?, ?, 0, 'P')",
             {docto, hoje.startOfDay(), reais(1180)});
  cn.Execute("insert into receber_movto (emp_codigo, rec_docto, rd_parcela, rm_operacao, rm_data, rm_valor, login_id, "
             "movto_seq) values (1, ?, 1, '-', ?, ?, ?, ?)",
             {docto, hoje.startOfDay(), reais(1180), login, seq});
  cn.Execute("insert into cheques (emp_codigo, cf_docto, rec_docto, rd_parcela, chq_data, chq_para, chq_valor, login_id, "
             "movto_seq, col_codigo) values (1, ?, ?, 1, ?, ?, ?, ?, ?, 1)",
             {cliente, docto, hoje.startOfDay(), hoje.addDays(10).startOfDay(), reais(500), login, seq});
}

void carregaNotasDiversas(db::Connection& cn) {
  if (!vazia(cn, "nf_diversas") || conta(cn, "select count(*) from produtos where prod_codigo = '1001'") == 0 ||
      conta(cn, "select count(*) from clifor where cf_docto = '111.444.777-35'") == 0)
    return;
  const QDate hoje = QDate::currentDate();
  cn.Execute("insert into nf_diversas_itens (emp_codigo, nfd_numero, nfd_serie, item_numero, prod_codigo, item_vlunit, "
             "item_qtde, item_peso, item_subtotal, item_difer, item_total, item_base, item_aicms, item_vicms, item_aipi, "
             "item_vipi, item_aiss, item_viss, item_bruto, item_unidade) "
             "values (1, 1, '1', 1, '1001', ?, 10, 0, ?, 0, ?, ?, 18, ?, 0, 0, 0, 0, 0, 'un')",
             {reais(590), reais(5900), reais(5900), reais(5900), reais(1062)});
  cn.Execute("insert into nf_diversas (emp_codigo, nfd_numero, nfd_serie, cf_docto, nfd_total, nfd_natoper, nfd_nocomp, "
             "nfd_subtotal, nfd_difer, login_id, mot_codigo, veic_codigo, nfd_emissao, nfd_entrega) "
             "values (1, 1, '1', '111.444.777-35', ?, '5102', '1', ?, 0, 'supervisor', 1, 1, ?, ?)",
             {reais(5900), reais(5900), hoje.startOfDay(), hoje.startOfDay()});
  if (conta(cn, "select count(*) from parametros where par_tabela = 6 and par_posicao = '411' and par_estacao = 'GERAL'") == 0)
    cn.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao, par_seq, par_modulo) "
               "values (6, '411', 'GERAL', '1', 29, 'VENDAS')");
}

// For the shortage register: two requests of one customer not bought yet and one bought
// through purchase order 77/"A".
void carregaFaltas(db::Connection& cn) {
  if (!vazia(cn, "faltas") || conta(cn, "select count(*) from produtos where prod_codigo in ('1001', '1003')") < 2 ||
      conta(cn, "select count(*) from clifor where cf_docto = '529.982.247-25'") == 0)
    return;
  const QDate hoje = QDate::currentDate();
  const struct {
    const char* produto;
    int dias;  // before today
    int qtde;
    const char* obs;
    const char* status;
    int pedido;
  } faltas[] = {{"1001", 2, 3, "Avisar por telefone", "N", 0}, {"1003", 1, 1, "", "N", 0}, {"1001", 20, 2, "", "S", 77}};
  for (const auto& f : faltas)
    cn.Execute("insert into faltas (emp_codigo, est_codigo, col_codigo, cf_docto, prod_codigo, fal_datahora, fal_prevista, "
               "fal_qtde, fal_obs, fal_status, comp_numero, comp_compl) values (1, 1, 1, '529.982.247-25', ?, ?, ?, ?, ?, ?, ?, ?)",
               {QString::fromLatin1(f.produto), QDateTime(hoje.addDays(-f.dias), QTime(10, 15, 0)),
                QVariant(hoje.addDays(5).startOfDay()), f.qtde, *f.obs ? QVariant(QString::fromUtf8(f.obs)) : QVariant(),
                QString::fromLatin1(f.status), f.pedido ? QVariant(f.pedido) : QVariant(),
                f.pedido ? QVariant(QStringLiteral("A")) : QVariant()});
}

}  // namespace

Resultado CarregaAmostra(db::Connection& cn, bool novaSenha, bool cadastros, const QDate& dia) {
  Resultado r;
  r.login = QStringLiteral("supervisor");
  cn.BeginTrans();
  try {
    if (conta(cn, "select count(*) from empresa") == 0)
      cn.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia, emp_uf, emp_cgc) values (?, ?, ?, ?, ?)",
                 {1, QStringLiteral("Farmácia Modelo Ltda."), QStringLiteral("Farmácia Modelo"), QStringLiteral("SP"),
                  QStringLiteral("11.222.333/0001-81")});
    if (conta(cn, "select count(*) from estabelecimentos") == 0)
      for (const auto& [est, nome] : {std::pair{1, "Farmácia Modelo - Centro"}, std::pair{2, "Farmácia Modelo - Bairro"}})
        cn.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_razao, est_desabilitado) "
                   "values (?, ?, ?, ?, ?)",
                   {1, est, QString::fromUtf8(nome), QString::fromUtf8(nome), QStringLiteral("N")});
    const bool existe = conta(cn, "select count(*) from usuario_system where login_id = ?", {r.login}) > 0;
    if (!existe || novaSenha) {
      r.senha = crypto::RandomPassword(10);
      if (existe)
        cn.Execute("update usuario_system set senha = ?, supervisor = 1 where login_id = ?",
                   {crypto::HashPassword(r.senha), r.login});
      else
        cn.Execute("insert into usuario_system (login_id, senha, supervisor) values (?, ?, 1)",
                   {r.login, crypto::HashPassword(r.senha)});
      r.supervisorCriado = true;
    }
    // The versions of the server updates' data (agreement companies, products): the updates
    // write these rows and never create them.
    for (const char* codigo : {"31", "32"})
      if (conta(cn, "select count(*) from parametros where par_tabela = ? and par_posicao = ? and par_estacao = ?",
                {9, QString::fromLatin1(codigo), QStringLiteral("GERAL")}) == 0)
        cn.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, ?, ?)",
                   {9, QString::fromLatin1(codigo), QStringLiteral("GERAL"), QStringLiteral("00000000")});
    if (cadastros) {
      carregaCadastros(cn);
      carregaEntregas(cn);
      carregaPedidos(cn);
      carregaManutencoes(cn);
      carregaConsignacoes(cn);
      carregaFarmaciaPopular(cn);
      carregaTrnCentre(cn);
      carregaNotasDiversas(cn);
      carregaVendaFaturada(cn, r.login);
      carregaRecebimentos(cn, r.login);
      carregaFaltas(cn);
      carregaCurvaAbc(cn);
      // Today's cash drawer, open, for the supervisor, in the first company and in every other
      // one where it had a drawer open; the ones an earlier run left open on earlier days are
      // closed, so a sale of today posts to today's drawer and nothing names an old one.
      const QDate hoje = dia.isValid() ? dia : ui::clock().today();
      QList<int> empresas{1};
      {
        QSqlQuery q = cn.Run(QStringLiteral("select distinct emp_codigo from caixas_status where login_id = ? and "
                                            "cx_status = 'A'"),
                             {r.login});
        while (q.next())
          if (!empresas.contains(q.value(0).toInt())) empresas << q.value(0).toInt();
      }
      cn.Execute("update caixas_status set cx_status = 'F' where login_id = ? and cx_status = 'A' and cx_data < ?",
                 {r.login, hoje});
      for (const int empresa : empresas)
        if (conta(cn, "select count(*) from caixas_status where emp_codigo = ? and login_id = ? and cx_data = ?",
                  {empresa, r.login, hoje}) == 0)
          cn.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (?, ?, ?, ?, ?)",
                     {empresa, r.login, hoje, QStringLiteral("A"), vb::Currency(0)});
    }
    cn.CommitTrans();
  } catch (...) {
    cn.RollbackTrans();
    throw;
  }
  return r;
}

void MesclaParametros(const QString& raiz) {
  ui::App::setPath(QDir(raiz).filePath(QStringLiteral("bin")));
  db::Recordset rs;
  rs.Open("select emp_codigo, est_codigo from estabelecimentos order by emp_codigo, est_codigo", cnnBanco, db::Mode::Static);
  QList<std::pair<short, short>> estabs;
  for (; !rs.Eof(); rs.MoveNext()) estabs.append({short(rs.value(0).toInt()), short(rs.value(1).toInt())});
  rs.Close();
  // Each establishment is merged as its own session; the caller's is given back afterwards.
  struct Devolve {
    short emp, est;
    ~Devolve() {
      intEmpresa = emp;
      intEstab = est;
    }
  } devolve{intEmpresa, intEstab};
  for (const auto& [emp, est] : estabs) {
    intEmpresa = emp;
    intEstab = est;
    if (!Catalogo::Mescla(Catalogo::Monta(emp, est)))
      throw vb::Error(vb::ErrDatabase, QStringLiteral("Não foi possível atualizar a tabela de parâmetros."));
  }
  // The report viewer's file dialogs (16/"000001") open in a folder of the installation's own
  // rather than among the programs, unless one is already set.
  if (conta(cnnBanco, "select count(*) from parametros where par_tabela = ? and par_posicao = ?", {16, QStringLiteral("000001")}) ==
      0) {
    const QString pasta = QDir(raiz).filePath(QStringLiteral("exportacoes"));
    QDir().mkpath(pasta);
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, ?, ?)",
                     {16, QStringLiteral("000001"), QStringLiteral("GERAL"), QDir::toNativeSeparators(pasta)});
  }
}

}  // namespace Amostra
