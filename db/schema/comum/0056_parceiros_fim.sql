-- The agreement companies, rebuilt by their register: the fourteen columns in the order the
-- reload of the agreement-company file inserts them, one code under several card terminals,
-- the authoriser kind as a number. Kinds stored as text are carried over when they are one
-- of the codes the programs read; anything else meant no card query and becomes Null.
create table conveniadas_nova (
  con_codigo integer not null,
  con_nome varchar(50),
  con_endereco varchar(40),
  con_bairro varchar(20),
  con_cep integer,
  con_cidade varchar(30),
  con_uf varchar(2),
  con_cod_conv integer default 0 not null,
  con_desabilitado varchar(1) default 'N',
  con_fechamento smallint,
  con_vencimento smallint,
  con_desconto smallint,
  con_web integer,
  con_regras varchar(1) default 'N',
  primary key (con_codigo, con_cod_conv)
);
insert into conveniadas_nova (con_codigo, con_nome, con_cod_conv, con_desabilitado, con_web, con_regras)
  select con_codigo, substr(con_nome, 1, 50), coalesce(con_cod_conv, 0), con_desabilitado,
         case when trim(con_web) in ('1', '2', '3', '4', '5', '99') then cast(trim(con_web) as integer) end,
         con_regras
  from conveniadas;
drop table conveniadas;
alter table conveniadas_nova rename to conveniadas;

-- The physicians, rebuilt so that the state takes the three letters the register lets through.
create table medicos_nova (
  med_codigo integer not null,
  med_nome varchar(60),
  med_cpf varchar(14),
  med_rg varchar(15),
  med_crm varchar(20),
  med_nascimento timestamp,
  med_fone varchar(15),
  med_endereco varchar(40),
  med_bairro varchar(20),
  med_cep integer,
  med_cidade varchar(30),
  med_uf varchar(3),
  med_obs varchar(200),
  med_desabilitado varchar(1) default 'N',
  primary key (med_codigo)
);
insert into medicos_nova (med_codigo, med_nome, med_cpf, med_rg, med_crm, med_nascimento, med_fone, med_endereco,
                          med_bairro, med_cep, med_cidade, med_uf, med_obs, med_desabilitado)
  select med_codigo, med_nome, med_cpf, med_rg, med_crm, med_nascimento, med_fone, med_endereco, med_bairro, med_cep,
         med_cidade, med_uf, med_obs, med_desabilitado
  from medicos;
drop table medicos;
alter table medicos_nova rename to medicos;

-- The commission register keeps the day of each change.
alter table comissoes add column dat_alteracao timestamp;
