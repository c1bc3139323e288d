-- The physicians' postal code becomes text: its eight digits, leading zero included. A code
-- stored as a number gets back the zeros it lost; 0 was no code at all.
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
  med_cep varchar(8),
  med_cidade varchar(30),
  med_uf varchar(3),
  med_obs varchar(200),
  med_desabilitado varchar(1) default 'N',
  primary key (med_codigo)
);
insert into medicos_nova (med_codigo, med_nome, med_cpf, med_rg, med_crm, med_nascimento, med_fone, med_endereco,
                          med_bairro, med_cep, med_cidade, med_uf, med_obs, med_desabilitado)
  select med_codigo, med_nome, med_cpf, med_rg, med_crm, med_nascimento, med_fone, med_endereco, med_bairro,
         case when med_cep is null or med_cep <= 0 then null
              else substr('0000000' || cast(med_cep as varchar(20)), length(cast(med_cep as varchar(20))), 8) end,
         med_cidade, med_uf, med_obs, med_desabilitado
  from medicos;
drop table medicos;
alter table medicos_nova rename to medicos;
