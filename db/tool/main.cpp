// veskdb: creates or upgrades a database of the suite and prepares a new installation.
//
//   veskdb aplica  --conexao "<connection text>"     create or upgrade the schema
//   veskdb instala --raiz <folder> [--conexao "..." | --conexao - | --conexao-arquivo <file>]
//        [--nova-senha] [--nova-senha-administrador] [--nova-senha-padrao]
//        [--nova-senha-liberacao] [--nova-chave-cripto] [--programas <folder>] [--sem-exemplo]
//        [--volume]
//        writes vesk.ini, instalacao.ini and the sample files (layouts, change history,
//        report logo) when missing, upgrades the database, loads the sample rows, merges
//        the parameter catalogue, and sets the secrets asked for to new values (printed once);
//        an installation that names no key for the fiscal file's signature gets one of its own;
//        --volume adds a pharmacy's real size (products, customers, a year of sales)
//   veskdb protege-senhas (--raiz <folder> | --conexao ...)
//        replaces the login passwords stored in the clear by their hashes
//   veskdb chave-fiscal --raiz <folder>
//        prints the modulus and public exponent of the fiscal file's signing key (for the
//        tax authority)

#include "common/Conexao.h"
#include "common/Sessao.h"
#include "db/lib/Amostra.h"
#include "db/lib/ImpressorasAmostra.h"
#include "db/lib/Schema.h"
#include "db/lib/Segredos.h"
#include "db/lib/Volume.h"
#include "platform/crypto/AssinaturaRsa.h"
#include "platform/db/Connection.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

// Messages of the shared routines (the parameter merge) go to the terminal.
class MensagensConsole : public ui::MessageService {
 public:
  int show(const QString& text, int, const QString& title) override {
    QTextStream(stderr) << title << ": " << QString(text).replace(QChar(13), QChar(10)) << "\n";
    return ui::OK;
  }
};

// The connection text from the option, standard input ("-") or a file, so that a password
// need not stand in the process list or the shell history.
QString textoConexao(const QCommandLineParser& p) {
  if (p.isSet("conexao-arquivo")) {
    QFile f(p.value("conexao-arquivo"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
      throw vb::Error(vb::ErrFileNotFound, QStringLiteral("Não foi possível ler ") + f.fileName());
    return QString::fromUtf8(f.readAll()).trimmed();
  }
  if (p.value("conexao") == QLatin1String("-")) {
    QTextStream in(stdin);
    return in.readLine().trimmed();
  }
  return p.value("conexao");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  app.setApplicationName("veskdb");
  QCommandLineParser p;
  p.setApplicationDescription(
      "Banco de dados do Vesk: criação, atualização e instalação de exemplo.\n"
      "Para não deixar a senha do banco na lista de processos nem no histórico do shell, passe o texto de\n"
      "conexão num arquivo (--conexao-arquivo) ou pela entrada padrão (--conexao -).");
  p.addHelpOption();
  p.addPositionalArgument("comando", "aplica | instala | protege-senhas | chave-fiscal");
  p.addOption({"conexao", "Texto de conexão (Provider=...;...); \"-\" lê o texto da entrada padrão.", "texto"});
  p.addOption({"conexao-arquivo", "Arquivo que contém o texto de conexão.", "arquivo"});
  p.addOption({"raiz", "Pasta da instalação (onde ficam vesk.ini e o banco SQLite).", "pasta"});
  p.addOption({"nova-senha", "Gera uma nova senha para o supervisor de exemplo."});
  p.addOption({"nova-senha-administrador", "Gera uma nova senha de administrador (a da ferramenta Usuários)."});
  p.addOption({"nova-senha-padrao", "Gera uma nova senha padrão dos logins novos."});
  p.addOption({"nova-senha-liberacao", "Gera uma nova senha de liberação de venda (parâmetro 6/77)."});
  p.addOption({"nova-chave-cripto", "Gera uma nova chave de cifra e recifra as senhas guardadas com ela."});
  p.addOption({"programas", "Copia VeskVendas e VeskCadastros desta pasta para <raiz>/bin.", "pasta"});
  p.addOption({"volume", "Inclui a amostra de volume: 100.000 produtos, 20.000 clientes e um ano de vendas de três caixas."});
  p.addOption({"sem-exemplo", "Não inclui os cadastros de exemplo (produtos, clientes...), só empresa e supervisor."});
  p.process(app);
  ui::setMessageService(std::make_shared<MensagensConsole>());

  QTextStream out(stdout), err(stderr);
  const QStringList args = p.positionalArguments();
  const QString cmd = args.value(0);
  try {
    const QString conexao = textoConexao(p);
    if (cmd == "aplica") {
      if (conexao.isEmpty()) { err << "Informe --conexao ou --conexao-arquivo.\n"; return 2; }
      db::Connection cn;
      cn.Open(conexao, QDir::currentPath());
      for (const QString& a : Schema::Aplica(cn)) out << "aplicado: " << a << "\n";
      Amostra::ProtegeArquivosBanco(cn);
      out << "Esquema atualizado.\n";
      return 0;
    }
    if (cmd == "protege-senhas") {
      db::Connection cn;
      if (p.isSet("raiz")) {
        const QString raiz = QDir(p.value("raiz")).absolutePath();
        const QString ini = QDir(raiz).filePath("vesk.ini");
        cn.Open(settings::IniFile::read(ini, "Conexao", settings::IniFile::read(ini, "Conexao", "Banco")), raiz);
      } else if (!conexao.isEmpty()) {
        cn.Open(conexao, QDir::currentPath());
      } else {
        err << "Informe --raiz ou --conexao.\n";
        return 2;
      }
      out << "Senhas de login protegidas: " << Segredos::ProtegeSenhasLogin(cn) << "\n";
      return 0;
    }
    if (cmd == "chave-fiscal") {
      // The public part of the key the fiscal file is signed with, as the tax authority takes it.
      if (!p.isSet("raiz")) { err << "Informe --raiz.\n"; return 2; }
      const QString raiz = QDir(p.value("raiz")).absolutePath();
      const QString chave = settings::IniFile::read(QDir(raiz).filePath("instalacao.ini"), "ArquivoFiscal", "ChavePrivada").trimmed();
      if (chave.isEmpty()) { err << "Nenhuma chave configurada em instalacao.ini ([ArquivoFiscal] ChavePrivada).\n"; return 1; }
      crypto::ChavePublicaRsa publica;
      QString erro;
      if (!crypto::ExportaChavePublicaRsa(QDir::cleanPath(QDir(raiz).absoluteFilePath(chave)), &publica, &erro)) {
        err << erro << "\n";
        return 1;
      }
      out << "Chave pública do arquivo fiscal (RSA " << publica.bits << " bits)\n"
          << "Módulo: " << publica.modulo << "\n"
          << "Expoente público: " << publica.expoente << "\n";
      return 0;
    }
    if (cmd == "instala") {
      if (!p.isSet("raiz")) { err << "Informe --raiz.\n"; return 2; }
      const QString raiz = QDir(p.value("raiz")).absolutePath();
      const QString texto = Amostra::PreparaRaiz(raiz, conexao);
      if (p.isSet("programas"))
        for (const QString& f : Amostra::CopiaProgramas(QDir(p.value("programas")).absolutePath(), raiz))
          out << "programa: " << f << "\n";
      strBanco = settings::IniFile::read(QDir(raiz).filePath("vesk.ini"), "Conexao", "Banco");
      cnnBanco.Open(texto, raiz);
      // A database an older version left readable by every local user is closed to them now.
      Amostra::ProtegeArquivosBanco(cnnBanco);
      for (const QString& a : Schema::Aplica(cnnBanco)) out << "aplicado: " << a << "\n";
      const auto r = Amostra::CarregaAmostra(cnnBanco, p.isSet("nova-senha"), !p.isSet("sem-exemplo"));
      if (p.isSet("volume")) {
        if (p.isSet("sem-exemplo")) { err << "--volume precisa dos cadastros de exemplo (sem --sem-exemplo).\n"; return 2; }
        QElapsedTimer relogio;
        relogio.start();
        const auto v = Amostra::CarregaVolume(cnnBanco, {}, [&](const QString& etapa, qint64 feito, qint64 total) {
          out << QStringLiteral("%1: %2 de %3 (%4 s)").arg(etapa).arg(feito).arg(total).arg(relogio.elapsed() / 1000) << "\n";
          out.flush();
        });
        if (v.carregada)
          out << QStringLiteral("Amostra de volume: %1 produtos, %2 clientes, %3 vendas, %4 itens, %5 títulos a receber, "
                                "%6 cupons fiscais, em %7 s")
                     .arg(v.produtos).arg(v.clientes).arg(v.vendas).arg(v.linhas).arg(v.titulos).arg(v.cupons)
                     .arg(relogio.elapsed() / 1000)
              << "\n";
        else
          out << "Amostra de volume: o banco já tem um cadastro de produtos deste porte; nada foi incluído.\n";
      }
      if (p.isSet("nova-chave-cripto"))
        out << "Nova chave de cifra gravada em instalacao.ini; senhas recifradas: "
            << Segredos::NovaChaveCripto(cnnBanco, raiz) << "\n";
      QString liberacao, administrador, padrao;
      if (p.isSet("nova-senha-liberacao")) liberacao = Segredos::NovaSenhaLiberacao(cnnBanco, raiz);
      if (p.isSet("nova-senha-administrador")) administrador = Segredos::NovaSenhaAdministrador(raiz);
      if (p.isSet("nova-senha-padrao")) padrao = Segredos::NovaSenhaPadrao(raiz);
      Amostra::MesclaParametros(raiz);
      const Segredos::ChaveFiscal chaveFiscal = Segredos::ChaveArquivoFiscal(raiz);
      // The sample prints its documents to text files (the README names them).
      if (!p.isSet("sem-exemplo")) ImpressorasAmostra::Prepara(raiz, Conexao::TiraNulo(Conexao::NomeComputador()));
      out << "Instalação pronta em " << raiz << "\n";
      if (r.supervisorCriado)
        out << "Usuário supervisor: " << r.login << "   senha: " << r.senha << "\n";
      else
        out << "Usuário supervisor: " << r.login << " (senha já definida; use --nova-senha para trocar)\n";
      if (!administrador.isEmpty())
        out << "Senha de administrador (pedida pela ferramenta Usuários): " << administrador << "\n";
      if (!padrao.isEmpty()) out << "Senha dos logins novos criados sem senha: " << padrao << "\n";
      if (!liberacao.isEmpty()) out << "Senha de liberação de venda (clientes bloqueados): " << liberacao << "\n";
      if (chaveFiscal.criada)
        out << "Chave de assinatura do arquivo fiscal: " << chaveFiscal.caminho
            << " (gerada agora, só desta instalação de exemplo: nenhum fisco a conhece; numa loja, indique em "
               "instalacao.ini, [ArquivoFiscal] ChavePrivada, a chave privada do desenvolvedor)\n";
      else
        out << "Chave de assinatura do arquivo fiscal: " << chaveFiscal.caminho << "\n";
      return 0;
    }
    err << "Comando desconhecido. Use: veskdb aplica | instala | protege-senhas (--help).\n";
    return 2;
  } catch (const vb::Error& e) {
    err << "Erro: " << e.description() << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "Erro: " << QString::fromUtf8(e.what()) << "\n";
    return 1;
  }
}
