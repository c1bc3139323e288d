-- Parameters, logins and rights, companies and establishments, and the stock rows the
-- common routines write. Portable DDL: it runs on SQLite and on PostgreSQL.
-- {{AUTO_ID}} stands for the engine's auto-numbered integer primary key.

create table parametros (
  par_tabela    smallint     not null,
  par_posicao   varchar(20)  not null,
  par_estacao   varchar(50)  not null,
  par_descricao varchar(255),
  par_coment    varchar(255),
  par_seq       smallint,
  par_modulo    varchar(30),
  par_obs       varchar(2000),
  primary key (par_tabela, par_posicao, par_estacao)
);

create table parametros_ecf (
  par_tabela    smallint     not null,
  par_posicao   varchar(20)  not null,
  par_estacao   varchar(50)  not null,
  par_descricao varchar(255),
  par_coment    varchar(255),
  par_seq       smallint,
  par_modulo    varchar(30),
  par_obs       varchar(2000),
  primary key (par_tabela, par_posicao, par_estacao)
);

create table usuario_system (
  login_id   varchar(30)  not null primary key,
  senha      varchar(200),
  supervisor integer      default 0
);

create table usuario_acesso (
  usuario_id        varchar(30)  not null,
  emp_codigo        integer      not null,
  usuario_tool      varchar(60)  not null,
  usuario_name      varchar(100),
  usuario_categoria varchar(60),
  usuario_form      varchar(60),
  usuario_acesso    integer default 0,
  usuario_incluir   integer default 0,
  usuario_alterar   integer default 0,
  usuario_excluir   integer default 0,
  primary key (usuario_id, emp_codigo, usuario_tool)
);

create table empresa (
  emp_codigo   smallint     not null primary key,
  emp_razao    varchar(60),
  emp_fantasia varchar(60)
);

create table estabelecimentos (
  emp_codigo       smallint    not null,
  est_codigo       smallint    not null,
  est_fantasia     varchar(60),
  est_desabilitado varchar(1)  default 'N',
  primary key (emp_codigo, est_codigo)
);

create table log_atualizacao (
  data                  timestamp  not null primary key,
  atualizou_conveniadas varchar(1),
  atualizou_regras      varchar(1)
);

create table produtos_detalhe (
  emp_codigo        smallint      not null,
  est_codigo        smallint      not null,
  prod_codigo       varchar(20)   not null,
  pc_codigo         numeric(19,0),
  prod_estatual     numeric(19,4) default 0,
  dat_alteracao     timestamp,
  prod_forultcompra varchar(20),
  prod_forpencompra varchar(20),
  prod_forantcompra varchar(20),
  primary key (emp_codigo, est_codigo, prod_codigo)
);

create table mov_estoque (
  emp_codigo    smallint      not null,
  est_codigo    smallint      not null,
  est_indice    integer       not null,
  prod_codigo   varchar(20),
  ent_qtde      numeric(19,4) default 0,
  ent_valor     numeric(19,4) default 0,
  sai_qtde      numeric(19,4) default 0,
  sai_valor     numeric(19,4) default 0,
  ope_codigo    varchar(2),
  dat_movto     timestamp,
  pc_codigo     numeric(19,0) default 0,
  cc_codigo     numeric(19,0) default 0,
  dat_alteracao timestamp,
  primary key (emp_codigo, est_codigo, est_indice)
);
